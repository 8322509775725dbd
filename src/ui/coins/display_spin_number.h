#pragma once
#include "platform/object/behaviour.h"
#include "platform/object/object.h"

class Text;

// A label that shows the stored spin count (plain decimal) whenever it changes; nothing before the
// first change.
class DisplaySpinNumber : public Behaviour {
public:
    Ref<Text> numberText;  // the first text on the object or below it

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void SpinNumber_OnChanged(int value);
};
