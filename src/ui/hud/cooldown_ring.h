#pragma once
#include "platform/ui/graphic.h"

// A round gauge over a skill slot: a band along the rim of its rectangle's inscribed circle, of
// which the share `fill` is drawn clockwise from twelve o'clock (the part of the rest still to run).
class CooldownRing : public Graphic {
public:
    float fill = 0;        // 0..1
    float thickness = 12;  // canvas units of the band

    void DrawGraphic(DrawList& list) override;
};
