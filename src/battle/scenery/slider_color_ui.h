#pragma once
#include <vector>

#include "platform/base/math.h"
#include "platform/object/behaviour.h"
#include "platform/object/object.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"

// Authored colours of a slider along its value; nothing reads them.
class SliderColorUI : public Behaviour {
public:
    std::vector<Color> gradient;  // colour stops from the minimum to the maximum value
    Ref<Slider> slider;
    Ref<Image> backgroundImage;
};
