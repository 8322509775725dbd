/*
 * Tracks whether the widget is held and whether the pointer is over it, and tints the target
 * graphic to match. Pointer events update the flags and the tint at once. LateUpdate tints again
 * every frame, because interactable, a canvas group or the target can change without an event.
 */
#include "platform/ui/selectable.h"

#include "platform/object/game_object.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_system.h"

void Selectable::Awake() {
    UiSystem::EnsureInstalled();
    if (!GetComponent<RectTransform>()) gameObject()->AddComponent<RectTransform>();
}

Graphic* Selectable::target() const {
    if (Graphic* g = targetGraphic.get()) return g;
    return GetComponent<Graphic>();  // the usual case: the image of the button itself
}

bool Selectable::IsInteractable() const {
    return interactable && isActiveAndEnabled() && CanvasGroup::Of(gameObject()).interactable;
}

void Selectable::OnPointerDown(const PointerEventData&) {
    // A press that began while inert doesn't count, even if the widget becomes interactable under
    // the finger.
    if (IsInteractable()) pressed_ = true;
    inside_ = true;
    ApplyTint();
}

void Selectable::OnPointerUp(const PointerEventData&) {
    pressed_ = false;
    ApplyTint();
}

void Selectable::OnPointerExit(const PointerEventData&) {
    inside_ = false;
    ApplyTint();
}

void Selectable::OnPointerEnter(const PointerEventData&) {
    inside_ = true;
    ApplyTint();
}

void Selectable::OnDisable() {
    // Otherwise it could look held when enabled again.
    pressed_ = false;
    if (Graphic* g = target()) g->stateTint = Color::white();
}

void Selectable::LateUpdate() { ApplyTint(); }

void Selectable::ApplyTint() {
    Graphic* g = target();
    if (!g) return;
    // Disabled wins over pressed.
    g->stateTint = !IsInteractable() ? disabledColor : isPressed() ? pressedColor : normalColor;
}
