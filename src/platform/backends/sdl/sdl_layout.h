#pragma once
#include <SDL.h>

// Where the game is drawn inside an output of any shape: the whole output while its aspect ratio is
// between 4:3 and 21:9, otherwise the largest centred area of the nearest supported ratio, with
// black bars around it (a portrait window gets bars above and below).
namespace SdlLayout {
inline constexpr float MinAspect = 4.0f / 3.0f;
inline constexpr float MaxAspect = 21.0f / 9.0f;

inline SDL_Rect DrawnArea(int w, int h) {
    if (w <= 0 || h <= 0) return {0, 0, 1, 1};
    float aspect = float(w) / float(h);
    int dw = w, dh = h;
    if (aspect < MinAspect)
        dh = static_cast<int>(w / MinAspect + 0.5f);
    else if (aspect > MaxAspect)
        dw = static_cast<int>(h * MaxAspect + 0.5f);
    return {(w - dw) / 2, (h - dh) / 2, dw, dh};
}
}  // namespace SdlLayout
