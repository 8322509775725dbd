#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/render/soft/cover_mask.h"
#include "platform/render/soft/pixel_image.h"

// Fills outlines straight into a 32-bit picture in memory with exact-area anti-aliasing: each pixel
// is blended by the share of it the outline covers. The memory renderer uses it instead of a
// triangle filler, whose cost grows with every thin triangle's bounding box; here a shape costs
// about its own bounding box once, and edges come out properly smooth.
class SoftRaster {
public:
    // Draws into `*target` (its pixels, layout and clip rectangle as they are at each fill).
    explicit SoftRaster(const PixelImage* target) : target_(target) {}

    // Fills one closed outline (pixels, origin top left; either winding) with `colour`.
    void Fill(const std::vector<SoftPoint>& outline, SoftColour colour) {
        Fill(outline.data(), outline.size(), colour, {});
    }
    // The same, leaving alone the rows `skip` marks (their pixels come out as if drawn: a later
    // shape paints over them) and every row outside [from, to) of the target.
    void Fill(const SoftPoint* outline, size_t n, SoftColour colour, HiddenRows skip, int from = 0, int to = 1 << 30);
    // With `plain`, every pixel is blended one at a time (the reference the vector path is
    // checked against).
    void SetPlain(bool plain) { plain_ = plain; }

private:
    struct Span {
        int lo = 0, hi = 0;  // cells, both included
    };
    static constexpr int MaxSpans = 4;  // per row
    // Cells of deltas drawn at once, at most (unless one row is wider): a strip of a full-width
    // shape, small enough that every thread's buffer stays well under a megabyte.
    static constexpr int StripCells = 1 << 16;

    // Rows [top, bottom) of the box set up by Fill.
    void FillStrip(const SoftPoint* outline, size_t n, SoftColour colour, HiddenRows skip, int top, int bottom);

    // With `Plain`, a row's deltas are bounded by its first and last cell, else by spans.
    template <bool Plain>
    void Line(SoftPoint a, SoftPoint b);
    // The fast path's edge walk (the same deltas as Line<false>) and its work in one row.
    void Walk(SoftPoint a, SoftPoint b);
    [[gnu::always_inline]] static inline void Cross(float* row, Span* spans, int& n, float w, float x, float xNext,
                                                    float d);
    // Both edge walks' work in the cells of one row.
    [[gnu::always_inline]] static inline void Deposit(float* row, float x0, float x1, int x0i, int x1i, float d);
    static inline void AddSpan(Span* s, int& n, int lo, int hi);
    void FillRows(SoftColour c);
    template <bool Opaque, bool Usual>
    void FillRowsOf(SoftColour c);
    template <bool Opaque>
    void FillRowsEights(SoftColour c);
    // Both's work, `Eights` with the eight-cell stretches (only inside FillRowsEights).
    template <bool Opaque, bool Usual, bool Eights>
    [[gnu::always_inline]] inline void FillRowsBody(SoftColour c);
    void FillRowsPlain(SoftColour c);
    // Blends `count` pixels from `px` with the colour at weight k/256 (the picture's own layout).
    void BlendRun(std::uint32_t* px, int count, std::uint32_t k, SoftColour c) const;
    const PixelImage* target_;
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
