#pragma once
#include "platform/backends/sdl/sdl_offscreen.h"

// How many pixels two offscreen pictures of one size disagree on, in any colour channel.
inline int DifferingPixels(const SdlOffscreen& a, const SdlOffscreen& b) {
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const Color p = a.Pixel(x, y), q = b.Pixel(x, y);
            n += p.r != q.r || p.g != q.g || p.b != q.b;
        }
    return n;
}
