/*
 * Drags a skill without moving its icon: the picture held by DragController follows the pointer
 * instead. Beginning a drag puts the skill in DragSkill, where DragSlot reads it on a drop, and
 * ending it clears the field, so the drop must arrive before OnEndDrag. Apart from dragging, the
 * icon redraws itself when the shared stock event is raised.
 */
#include "shop/drag_handler.h"

#include <string>

#include "platform/base/log.h"
#include "platform/object/game_object.h"
#include "platform/object/transform.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "shop/drag_controller.h"
#include "shop/skill_info.h"

void DragHandler::Awake() {
    if (!iconImage) iconImage = GetComponent<Image>();
    SkillInfo::OnStockChanged.Subscribe(this, &DragHandler::Refresh);
    // The event tells only of later changes, so the first state is drawn here.
    Refresh();
}

// The event is static and outlives this icon, so the handler must come off before the object goes.
void DragHandler::OnDestroy() { SkillInfo::OnStockChanged.Unsubscribe(this, &DragHandler::Refresh); }

void DragHandler::Refresh() {
    if (!info) return;
    GameObject* badge = nullptr;
    if (numberText) {
        // Written even for a locked skill, whose badge is merely hidden.
        numberText->text = std::to_string(info->Number());
        if (Transform* parent = numberText->transform().parent()) badge = parent->gameObject();
    }
    const bool locked = info->Islock();
    if (iconImage) iconImage->sprite = locked ? info->DisalbeIcon : info->Icon;
    if (badge) badge->SetActive(!locked);
}

void DragHandler::OnBeginDrag(const PointerEventData&) {
    if (!info || info->Islock()) return;
    Log::Info("Begin Drag");
    dragging_ = true;
    startPosition = transform().position();
    DragController* dc = DragController::Instance.get();
    // dragging_ is already set, so without a controller the drag still runs to its end but shows
    // no picture and offers no skill to a slot.
    if (!dc) return;
    if (GameObject* picture = dc->DragObject.get()) {
        picture->SetActive(true);
        if (auto* image = picture->GetComponent<Image>()) image->sprite = info->Icon;
        // Starts the picture on the icon, since OnDrag places it only once the pointer moves.
        picture->transform().SetPosition(transform().position());
    }
    dc->DragSkill = info;
}

void DragHandler::OnDrag(const PointerEventData& e) {
    if (!dragging_) return;
    if (DragController* dc = DragController::Instance.get())
        if (GameObject* picture = dc->DragObject.get()) {
            const Vector2 at = e.canvasPosition();
            picture->transform().SetPosition({at.x, at.y, 0});
        }
}

void DragHandler::OnEndDrag(const PointerEventData&) {
    // A refused begin leaves dragging_ false, and its end must not clear a DragSkill it did not
    // set.
    if (!dragging_) return;
    dragging_ = false;
    if (DragController* dc = DragController::Instance.get()) {
        if (dc->DragObject) dc->DragObject->SetActive(false);
        dc->DragSkill = nullptr;
    }
    Log::Info("End Drag");
}
