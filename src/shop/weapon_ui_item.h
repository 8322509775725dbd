#pragma once
#include <string>

#include "shop/shop_card.h"
#include "shop/weapon_info.h"

// One weapon card of the shop: picture, name, reach, the pace of its strikes and its trail,
// description, and a state button showing
// the price (locked), "Actived" (equipped) or "Select" (owned). Tapping a locked card asks to buy
// it; tapping an owned one equips it. Follows every change of the equipped weapon.
class WeaponUIItem : public ShopCard<WeaponUIItem, WeaponInfo> {
public:
    void SetUp(const WeaponInfo* weapon);
    void SetupInfo(const WeaponInfo* weapon);
    void OnIconButtonClicked();

    Ref<Text> rangeText;
    Ref<Text> strikeText;  // "Speed x" + StrikeSpeed, and whether the blade leaves a trail
    Ref<Image> weaponUiItemBg;
    const WeaponInfo* weapon = nullptr;
    Ref<Image> iconImage;
    Ref<GameObject> buttonObject;  // its image shows a state sprite; first child: the label

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    friend ShopCard;
    static constexpr auto Background = &WeaponUIItem::weaponUiItemBg;
    static constexpr auto StateButton = &WeaponUIItem::buttonObject;
    static constexpr auto Shown = &WeaponUIItem::weapon;

    void WeaponManager_OnCurrentWeaponChanged();
};

// What the card says of a weapon's strikes: "Speed x1.3, trail" or "Speed x1, no trail".
std::string StrikeLine(const WeaponInfo& weapon);

// The shortest decimal form of a reach ("0.5", "1", "2.25"), as the card shows it after "Range +".
std::string ShortestDecimal(float value);
