#pragma once
#include <string>

#include "platform/ui/graphic.h"

// A picture filling its rectangle: the art library drawing named `sprite`, tinted by `color`; with no
// sprite, a plain panel of `color` with rounded corners. fillAmount below 1 shows only that share,
// growing from the left (or right, bottom, top) edge: bars, gauges and timers. A drawing filled from
// the right or top is sent mirrored on that axis, which suits the symmetric art of bars.
//
//   auto* bar = RectTransform::Create("timeBar", panel)->gameObject()->AddComponent<Image>();
//   bar->color = Color::Hex(0xF2C14E);
//   bar->fillAmount = 0.25f;
class Image : public Graphic {
public:
    enum class FillMethod { Horizontal, Vertical };
    enum class FillOrigin { Start, End };  // Start: left or bottom; End: right or top

    std::string sprite;    // art library drawing name; empty draws a panel
    float fillAmount = 1;  // 0..1, share shown
    FillMethod fillMethod = FillMethod::Horizontal;
    FillOrigin fillOrigin = FillOrigin::Start;
    float cornerRadius = 12;  // canvas units, panels only; clamped to half the short side

    void DrawGraphic(DrawList& list) override;
};
