#pragma once
#include <SDL.h>

#include <vector>

// Fills outlines straight into a 32-bit surface with exact-area anti-aliasing: each pixel is blended
// by the share of it the outline covers. The offscreen renderer uses it instead of SDL's triangle
// filler, whose cost grows with every thin triangle's bounding box; here a shape costs about its own
// bounding box once, and edges come out properly smooth.
class SoftRaster {
public:
    explicit SoftRaster(SDL_Surface* target) : target_(target) {}

    // Fills one closed outline (pixels, origin top left; either winding) with `colour`.
    void Fill(const std::vector<SDL_FPoint>& outline, SDL_Color colour);

private:
    void Line(SDL_FPoint a, SDL_FPoint b);
    SDL_Surface* target_;
    std::vector<float> acc_;  // signed coverage deltas for the current shape's box
    int boxX_ = 0, boxY_ = 0, boxW_ = 0, boxH_ = 0;
};
