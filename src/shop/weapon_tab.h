#pragma once
#include "shop/card_tab.h"
#include "shop/weapon_manager.h"
#include "shop/weapon_ui_item.h"

// The shop's weapon page: one card per weapon record, in load order, made on its first frame.
class WeaponTab : public CardTab<WeaponTab, WeaponManager, WeaponUIItem> {
public:
    const Template* weaponItemUI = nullptr;  // a card carrying a WeaponUIItem

private:
    friend CardTab;
    static constexpr auto CardTemplate = &WeaponTab::weaponItemUI;
    static constexpr auto Records = &WeaponManager::weapons;
    static constexpr const char* CardName = "WeaponCard_";  // followed by the record's ID
};
