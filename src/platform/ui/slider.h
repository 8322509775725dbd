#pragma once
#include "platform/object/event.h"
#include "platform/object/object.h"
#include "platform/ui/selectable.h"

class RectTransform;

// A value between minValue and maxValue shown as a filled bar, set by code (progress and health
// bars) or by pressing and dragging along it. The fill rectangle's anchors stretch from the start
// edge to the value's fraction; the handle's anchors sit at that fraction. Values are clamped (and
// rounded with wholeNumbers); onValueChanged is raised only when the value really changes.
//
//   auto* s = RectTransform::Create("progressBar", hud)->gameObject()->AddComponent<Slider>();
//   s->fillRect = fill;        // a RectTransform child with an Image
//   s->SetValue(7 / 20.0f);
class Slider : public Selectable, public DragListener {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    Event<float> onValueChanged;

    Ref<RectTransform> fillRect;    // optional
    Ref<RectTransform> handleRect;  // optional
    Direction direction = Direction::LeftToRight;
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;

    float value() const { return value_; }
    void SetValue(float v);  // clamps; raises onValueChanged on a change
    void SetValueWithoutNotify(float v);
    float normalizedValue() const;  // 0..1 between min and max
    void SetNormalizedValue(float t);

    void OnPointerDown(const PointerEventData& e) override;
    void OnBeginDrag(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    float Clamped(float v) const;
    void UpdateVisuals();
    void SetFromPointer(const PointerEventData& e);

    float value_ = 0;
};
