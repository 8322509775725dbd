#pragma once
#include <cmath>

#include "platform/backends/sdl/sdl_offscreen.h"
#include "platform/base/math.h"

// Colour comparisons for rendered pixels: channels within `tolerance` (0..1) of each other.
inline bool Near(Color a, Color b, float tolerance = 0.06f) {
    return std::fabs(a.r - b.r) <= tolerance && std::fabs(a.g - b.g) <= tolerance && std::fabs(a.b - b.b) <= tolerance;
}

// Pixels in the rectangle [x0, x1) x [y0, y1) (origin top left) that are near `colour`.
inline int CountNear(const SdlOffscreen& o, int x0, int y0, int x1, int y1, Color colour, float tolerance = 0.06f) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            if (Near(o.Pixel(x, y), colour, tolerance)) ++n;
    return n;
}
