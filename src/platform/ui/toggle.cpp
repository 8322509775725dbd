/*
 * Keeps a switch's state and its check mark in step, whether the change comes from a click, from
 * code or from waking up.
 */
#include "platform/ui/toggle.h"

#include "platform/ui/graphic.h"

void Toggle::Awake() {
    Selectable::Awake();
    UpdateGraphic();
}

void Toggle::SetIsOn(bool on) {
    if (on == isOn_) return;
    isOn_ = on;
    // The mark is updated before the event, so handlers already see the new state.
    UpdateGraphic();
    onValueChanged.Raise(on);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    isOn_ = on;
    UpdateGraphic();
}

void Toggle::OnPointerClick(const PointerEventData&) {
    if (IsInteractable()) SetIsOn(!isOn_);
}

void Toggle::UpdateGraphic() {
    if (Graphic* g = graphic.get()) g->visible = isOn_;
}
