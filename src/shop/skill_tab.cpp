/*
 * Builds the skill page from the records SkillManager holds. Each card gets the address of its
 * record, not a copy, so the manager's list must not be reloaded while the cards exist.
 */
#include "shop/skill_tab.h"

#include "platform/app/resources.h"
#include "platform/object/game_object.h"
#include "shop/skill_manager.h"
#include "shop/skill_ui_item.h"

void SkillTab::Start() {
    SkillManager* sm = SkillManager::Instance();
    if (!sm || !skillUIItemTemplate || !content) return;
    for (const SkillInfo& s : sm->skills) {
        GameObject* card = Instantiate(*skillUIItemTemplate, content.get());
        card->SetName("SkillCard_" + s.SkillName);
        if (auto* item = card->GetComponent<SkillUIItem>()) item->Setup(&s);
    }
}
