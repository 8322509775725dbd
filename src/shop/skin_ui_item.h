#pragma once
#include "shop/shop_card.h"
#include "shop/skin_info.h"

// One skin card of the shop, laid out as a weapon card without the reach: the price (locked),
// "Actived" (worn) or "Select" (owned). Tapping a locked card asks to buy it; tapping an owned one
// puts it on, and tapping the worn one does nothing. Follows every change of the worn skin.
class SkinUIItem : public ShopCard<SkinUIItem, SkinInfo> {
public:
    void SetUp(const SkinInfo* skin);
    void DiplayInfo(const SkinInfo* skin);
    void OnIconButtonClicked();

    Ref<Image> skinUiItemBg;
    const SkinInfo* skin = nullptr;
    Ref<Image> skinIconImage;
    Ref<GameObject> buttinObject;  // its image shows a state sprite; first child: the label

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    friend ShopCard;
    static constexpr auto Background = &SkinUIItem::skinUiItemBg;
    static constexpr auto StateButton = &SkinUIItem::buttinObject;
    static constexpr auto Shown = &SkinUIItem::skin;

    void SkinManager_OnSkinChanged();
};
