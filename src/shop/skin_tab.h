#pragma once
#include "shop/card_tab.h"
#include "shop/skin_manager.h"
#include "shop/skin_ui_item.h"

// The shop's skin page: one card per skin record, in load order, made on its first frame.
class SkinTab : public CardTab<SkinTab, SkinManager, SkinUIItem> {
public:
    const Template* skinItemUI = nullptr;  // a card carrying a SkinUIItem

private:
    friend CardTab;
    static constexpr auto CardTemplate = &SkinTab::skinItemUI;
    static constexpr auto Records = &SkinManager::skins;
    static constexpr const char* CardName = "SkinCard_";  // followed by the record's ID
};
