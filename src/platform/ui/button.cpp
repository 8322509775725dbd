/*
 * Turns pointer clicks and direct calls into one guarded event.
 */
#include "platform/ui/button.h"

void Button::Press() {
    if (IsInteractable()) onClick.Raise();
}

void Button::OnPointerClick(const PointerEventData&) { Press(); }
