#include "shop/weapon_tab.h"

#include "platform/app/resources.h"
#include "platform/object/game_object.h"
#include "shop/weapon_manager.h"
#include "shop/weapon_ui_item.h"

void WeaponTab::Start() {
    WeaponManager* wm = WeaponManager::Instance();
    if (!wm || !weaponItemUI || !content) return;
    for (const WeaponInfo& w : wm->weapons) {
        GameObject* card = Instantiate(*weaponItemUI, content.get());
        card->SetName("WeaponCard_" + w.ID);  // so scripts and checks can tap a card by its record
        if (auto* item = card->GetComponent<WeaponUIItem>()) item->SetUp(&w);
    }
}
