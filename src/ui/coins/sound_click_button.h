#pragma once
#include "platform/object/behaviour.h"
#include "platform/object/object.h"

class Button;

// Gives the button on its object the click cue.
class SoundClickButton : public Behaviour {
public:
    void OnClick();

    Ref<Button> mButton;

protected:
    void Awake() override;
    void OnDestroy() override;
};
