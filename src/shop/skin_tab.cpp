/*
 * Builds the skin page from the records SkinManager holds, or nothing when the manager, the
 * template or the content is missing. The cards point into the manager's list, so it must not be
 * reloaded under them.
 */
#include "shop/skin_tab.h"

#include "platform/app/resources.h"
#include "platform/object/game_object.h"
#include "shop/skin_manager.h"
#include "shop/skin_ui_item.h"

void SkinTab::Start() {
    SkinManager* sm = SkinManager::Instance();
    if (!sm || !skinItemUI || !content) return;
    for (const SkinInfo& s : sm->skins) {
        GameObject* card = Instantiate(*skinItemUI, content.get());
        card->SetName("SkinCard_" + s.ID);
        if (auto* item = card->GetComponent<SkinUIItem>()) item->SetUp(&s);
    }
}
