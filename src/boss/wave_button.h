#pragma once
#include <string>

#include "boss/wave_button_type.h"
#include "platform/object/behaviour.h"
#include "platform/object/object.h"

class Image;

// One arrow of the duel's sequence: which side it asks for and whether it was entered right.
class WaveButton : public Behaviour {
public:
    void SetType(WaveButtonType type);

    WaveButtonType Type = WaveButtonType::None;
    std::string normalSprite;   // not yet entered
    std::string correctSprite;  // entered right
    std::string failSprite;     // entered wrong
    Ref<Image> mImage;          // the arrow's own image, taken when created
    int Side = 0;               // -1 left arrow, +1 right arrow (set in the arrow templates)

protected:
    void Awake() override;
};
