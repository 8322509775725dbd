#pragma once
#include "platform/object/event.h"
#include "platform/object/object.h"
#include "platform/ui/selectable.h"

class Graphic;

// An on/off switch: a click flips isOn and raises onValueChanged with the new state; `graphic`
// (the check mark) is shown only while on.
//
//   auto* t = RectTransform::Create("soundToggle", panel)->gameObject()->AddComponent<Toggle>();
//   t->graphic = checkMark;
//   t->SetIsOn(GameInfo::SoundOn);
class Toggle : public Selectable {
public:
    Event<bool> onValueChanged;
    Ref<Graphic> graphic;  // shown while on

    bool isOn() const { return isOn_; }
    void SetIsOn(bool on);  // raises onValueChanged on a change
    void SetIsOnWithoutNotify(bool on);

    void OnPointerClick(const PointerEventData& e) override;

protected:
    void Awake() override;

private:
    void UpdateGraphic();
    bool isOn_ = true;
};
