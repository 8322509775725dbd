/*
 * Keeps a clamped value and shows it through the anchors of the fill and the handle. A press or
 * drag becomes a fraction of the track and goes through SetNormalizedValue to SetValue, the same
 * path code uses. LateUpdate places the visuals again every frame, so changes to the range,
 * direction or rectangles show without a call.
 */
#include "platform/ui/slider.h"

#include <cmath>

#include "platform/object/game_object.h"
#include "platform/ui/rect_transform.h"

void Slider::Awake() {
    Selectable::Awake();
    value_ = Clamped(value_);
    UpdateVisuals();
}

float Slider::Clamped(float v) const {
    // minValue may be the larger one, for a bar that runs from 10 down to 0.
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = Mathf::Clamp(v, lo, hi);
    return wholeNumbers ? std::round(v) : v;
}

void Slider::SetValue(float v) {
    v = Clamped(v);
    // Compared after clamping, so setting 5 on a 0 to 1 slider already at 1 raises nothing.
    bool changed = v != value_;
    value_ = v;
    UpdateVisuals();
    if (changed) onValueChanged.Raise(v);
}

void Slider::SetValueWithoutNotify(float v) {
    value_ = Clamped(v);
    UpdateVisuals();
}

float Slider::normalizedValue() const {
    // An empty range would divide by zero.
    if (maxValue == minValue) return 0;
    // Works for a falling range too: value 4 between 10 and 0 gives 0.6.
    return Mathf::Clamp01((value_ - minValue) / (maxValue - minValue));
}

void Slider::SetNormalizedValue(float t) { SetValue(minValue + (maxValue - minValue) * Mathf::Clamp01(t)); }

void Slider::LateUpdate() {
    Selectable::LateUpdate();
    UpdateVisuals();
}

void Slider::UpdateVisuals() {
    float t = normalizedValue();
    bool reversed = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
    bool vertical = direction == Direction::BottomToTop || direction == Direction::TopToBottom;
    // Reversed bars grow from the far edge: 0.25 fills from 0.75 to 1.
    float lo = reversed ? 1 - t : 0, hi = reversed ? 1 : t;
    if (RectTransform* f = fillRect.get()) {
        if (vertical)
            f->SetAnchors({0, lo}, {1, hi});
        else
            f->SetAnchors({lo, 0}, {hi, 1});
    }
    if (RectTransform* h = handleRect.get()) {
        float at = reversed ? 1 - t : t;
        if (vertical)
            h->SetAnchors({0, at}, {1, at});
        else
            h->SetAnchors({at, 0}, {at, 1});
    }
}

void Slider::SetFromPointer(const PointerEventData& e) {
    // The track is the area the fill or handle moves in; without either, the slider's own rectangle.
    RectTransform* track = nullptr;
    // The parent is used because the fill itself changes size with the value.
    if (RectTransform* f = fillRect.get()) track = f->parentRect();
    if (!track)
        if (RectTransform* h = handleRect.get()) track = h->parentRect();
    if (!track) track = GetComponent<RectTransform>();
    if (!track) return;
    Vector2 local;
    if (!track->CanvasToLocal(e.canvasPosition(), local)) return;
    Rect r = track->rect();
    bool vertical = direction == Direction::BottomToTop || direction == Direction::TopToBottom;
    // Positions count from the pivot, so r.x is taken off first: on a 200 wide track with x from
    // -100, a press at 50 gives 0.75, or 0.25 once reversed.
    float t =
        vertical ? (r.height > 0 ? (local.y - r.y) / r.height : 0) : (r.width > 0 ? (local.x - r.x) / r.width : 0);
    if (direction == Direction::RightToLeft || direction == Direction::TopToBottom) t = 1 - t;
    SetNormalizedValue(t);
}

void Slider::OnPointerDown(const PointerEventData& e) {
    Selectable::OnPointerDown(e);
    if (IsInteractable()) SetFromPointer(e);
}

void Slider::OnBeginDrag(const PointerEventData& e) {
    if (IsInteractable()) SetFromPointer(e);
}

void Slider::OnDrag(const PointerEventData& e) {
    if (IsInteractable()) SetFromPointer(e);
}
