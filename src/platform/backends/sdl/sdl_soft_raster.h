#pragma once
#include <SDL.h>

#include <vector>

#include "platform/backends/sdl/sdl_cover_mask.h"

// Fills outlines straight into a 32-bit surface with exact-area anti-aliasing: each pixel is blended
// by the share of it the outline covers. The offscreen renderer uses it instead of SDL's triangle
// filler, whose cost grows with every thin triangle's bounding box; here a shape costs about its own
// bounding box once, and edges come out properly smooth.
class SoftRaster {
public:
    explicit SoftRaster(SDL_Surface* target) : target_(target) {}

    // Fills one closed outline (pixels, origin top left; either winding) with `colour`.
    void Fill(const std::vector<SDL_FPoint>& outline, SDL_Color colour) {
        Fill(outline.data(), outline.size(), colour, {});
    }
    // The same, leaving alone the rows `skip` marks (their pixels come out as if drawn: a later
    // shape paints over them) and every row outside [from, to) of the target.
    void Fill(const SDL_FPoint* outline, size_t n, SDL_Color colour, HiddenRows skip, int from = 0, int to = 1 << 30);
    // With `plain`, every pixel is blended one at a time (the reference the vector path is
    // checked against).
    void SetPlain(bool plain) { plain_ = plain; }

private:
    struct Span {
        int lo = 0, hi = 0;  // cells, both included
    };
    static constexpr int MaxSpans = 4;  // per row

    // With `Plain`, a row's deltas are bounded by its first and last cell, else by spans.
    template <bool Plain>
    void Line(SDL_FPoint a, SDL_FPoint b);
    // The fast path's edge walk (the same deltas as Line<false>) and its work in one row.
    void Walk(SDL_FPoint a, SDL_FPoint b);
    [[gnu::always_inline]] static inline void Cross(float* row, Span* spans, int& n, float w, float x, float xNext,
                                                    float d);
    // Both edge walks' work in the cells of one row.
    [[gnu::always_inline]] static inline void Deposit(float* row, float x0, float x1, int x0i, int x1i, float d);
    static inline void AddSpan(Span* s, int& n, int lo, int hi);
    void FillRows(SDL_Color c);
    template <bool Opaque, bool Usual>
    void FillRowsOf(SDL_Color c);
    void FillRowsPlain(SDL_Color c);
    // Blends `count` pixels from `px` with the colour at weight k/256 (the surface's own layout).
    void BlendRun(Uint32* px, int count, Uint32 k, SDL_Color c) const;
    SDL_Surface* target_;
    bool plain_ = false;
    // Signed coverage deltas for the current shape's box. Only the cells between each row's first
    // and last edge are touched, and they are zeroed again after use, so the buffer is all zeros
    // between shapes and a shape never clears (or walks) its whole box.
    std::vector<float> acc_;
    std::vector<int> rowFirst_, rowLast_;  // per row of the box: first and last touched cell
    std::vector<Span> spans_;              // per row of the box: up to MaxSpans touched stretches
    std::vector<int> spanCount_;
    std::vector<std::uint8_t> skip_;  // per row of the box, when skipping is on
    bool skipping_ = false;
    int rowLo_ = 0, rowHi_ = 0;  // rows of the box being drawn
    int boxX_ = 0, boxY_ = 0, boxW_ = 0, boxH_ = 0;
};
