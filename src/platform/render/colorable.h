#pragma once
#include "platform/base/math.h"

// Anything with a tint colour that fades: sprites, UI images and texts, skeletons, canvas groups.
// Fade tweens work through this, so they need not know the concrete component.
class Colorable {
public:
    virtual ~Colorable() = default;
    virtual Color GetColor() const = 0;
    virtual void SetColor(Color color) = 0;
};
