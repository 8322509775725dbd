#pragma once
#include "platform/base/math.h"
#include "platform/object/behaviour.h"
#include "platform/object/object.h"
#include "platform/ui/pointer_handlers.h"

class Graphic;

// The common part of buttons, toggles and sliders: whether it takes the pointer, and the look of its
// target graphic (by default a graphic on the same object): darker while held over it, greyed while
// not interactable. A CanvasGroup above with interactable off makes it inert as well.
class Selectable : public Behaviour, public PointerListener {
public:
    bool interactable = true;
    Ref<Graphic> targetGraphic;  // tinted by state; found on this object if unset
    Color normalColor = Color::white();
    Color pressedColor = Color(0.78f, 0.78f, 0.78f, 1);  // multiplies the graphic's colour while held
    Color disabledColor = Color(0.78f, 0.78f, 0.78f, 0.5f);

    // interactable, active, enabled and not locked by a canvas group.
    bool IsInteractable() const;
    bool isPressed() const { return pressed_ && inside_; }
    // targetGraphic, or the first graphic on this object when unset.
    Graphic* target() const;

    void OnPointerDown(const PointerEventData& e) override;
    void OnPointerUp(const PointerEventData& e) override;
    void OnPointerExit(const PointerEventData& e) override;
    void OnPointerEnter(const PointerEventData& e) override;

protected:
    void Awake() override;
    void LateUpdate() override;  // applies the state tint
    void OnDisable() override;
    void ApplyTint();

    bool pressed_ = false;  // holds the press (the darker look needs the pointer over it too)
    bool inside_ = false;
};
