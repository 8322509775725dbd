#pragma once
#include <SDL_image.h>

#include <cmath>
#include <filesystem>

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

// The colour (0xRRGGBB) of the top-left pixel of a PNG file, with its size; 0 when unreadable.
inline unsigned CornerOf(const std::filesystem::path& file, int* w = nullptr, int* h = nullptr) {
    SDL_Surface* png = IMG_Load(file.string().c_str());
    if (!png) return 0;
    if (w) *w = png->w;
    if (h) *h = png->h;
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(png, SDL_PIXELFORMAT_ARGB8888, 0);
    Uint8 r = 0, g = 0, b = 0;
    SDL_GetRGB(static_cast<const Uint32*>(rgb->pixels)[0], rgb->format, &r, &g, &b);
    SDL_FreeSurface(rgb);
    SDL_FreeSurface(png);
    return (unsigned(r) << 16) | (unsigned(g) << 8) | b;
}
