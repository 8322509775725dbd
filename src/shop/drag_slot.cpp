/*
 * Shows one skill slot and passes changes to SkillManager, which keeps the skills by SlotIndex. A
 * drop takes the skill from DragController, announces it and then tries to store it; the picture
 * changes only if the manager accepts. Stock changes redraw from `info`, the skill last displayed,
 * without asking the manager again.
 */
#include "shop/drag_slot.h"

#include <string>

#include "platform/object/game_object.h"
#include "platform/object/transform.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "shop/drag_controller.h"
#include "shop/skill_info.h"
#include "shop/skill_manager.h"

Event<const SkillInfo*> DragSlot::OnDropSkill;

void DragSlot::Start() {
    if (closeButton) closeButton->onClick.Subscribe(this, &DragSlot::OnCloseButtonClicked);
    SkillManager* sm = SkillManager::Instance();
    Display(sm ? sm->GetSkill(SlotIndex) : nullptr);
    SkillInfo::OnStockChanged.Subscribe(this, [this] { Display(info); });
}

// The handler is a lambda, so it is removed by its owner and not by a method pointer.
void DragSlot::OnDestroy() { SkillInfo::OnStockChanged.Unsubscribe(this); }

void DragSlot::OnDrop(const PointerEventData&) {
    DragController* dc = DragController::Instance.get();
    // DragSkill is null unless an available skill is being dragged, so other drops are ignored.
    if (!dc || !dc->DragSkill) return;
    const SkillInfo* skill = dc->DragSkill;
    // Raised before the store is attempted, so a listener also hears of drops that SetSkillInfo
    // then refuses and must not take the skill as stored.
    OnDropSkill.Raise(skill);
    SetSkillInfo(skill);
}

void DragSlot::SetSkillInfo(const SkillInfo* skill) {
    SkillManager* sm = SkillManager::Instance();
    if (sm && sm->SetSkill(SlotIndex, skill)) Display(skill);
}

void DragSlot::Display(const SkillInfo* skill) {
    info = skill;
    GameObject* badge = nullptr;
    if (numberText)
        if (Transform* parent = numberText->transform().parent()) badge = parent->gameObject();
    if (!skill) {
        // Zero alpha hides the image but leaves its old sprite in place. The filled branch has to
        // set white again, or the next icon would stay invisible.
        if (slotImage) slotImage->color = Color(0, 0, 0, 0);
        if (badge) badge->SetActive(false);
        return;
    }
    if (slotImage) {
        slotImage->color = Color::white();
        slotImage->sprite = skill->Icon;
    }
    if (numberText) numberText->text = std::to_string(skill->Number());
    if (badge) badge->SetActive(true);
}

void DragSlot::OnCloseButtonClicked() {
    if (SkillManager* sm = SkillManager::Instance()) sm->SetSkill(SlotIndex, nullptr);
    // Runs whatever the manager did, so the slot looks empty even when there is no manager.
    Display(nullptr);
}
