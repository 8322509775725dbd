#pragma once
#include "platform/render/soft/soft_types.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// The rows of one outline that need no drawing: every pixel the filler could touch there is painted
// over solidly by an opaque shape later in the frame. Row `y` is hidden when `hidden[y - top]` is
// set for `top <= y < top + count`.
struct HiddenRows {
    const std::uint8_t* hidden = nullptr;
    int top = 0, count = 0;
};

// Pixels that opaque shapes later in the frame paint solidly, gathered back to front so that each
// earlier shape can leave alone the rows it would only paint under them. A pixel counts only when
// an outline covers it fully with margin to spare, which the filler always paints with the plain
// colour whatever lay below, so leaving those rows out cannot change a single pixel.
class CoverMask {
public:
    // Forgets every covered pixel. Only pixels inside `clip` (the target's clip rectangle, or the
    // band of it being drawn) count, and only rows inside it are marked.
    void Reset(SoftRect clip);
    // Marks in `hidden` (appended; the row span goes to `top` and `count`) the rows of the outline
    // that lie wholly on covered pixels, then, for an opaque outline, adds the pixels it paints
    // solidly. Outlines must be offered back to front.
    void Add(const SoftPoint* pts, size_t n, bool opaque, std::vector<std::uint8_t>& hidden, int& top, int& count);

private:
    // Per row of the outline: the x reach of the edge pieces going down ([0]) and up ([1]); the
    // reach of all pieces is the wider of the two.
    struct Reach {
        float lo[2], hi[2];
    };
    bool Covered(int y, int x0, int x1) const;  // cells x0..x1 of row y, both included
    void Cover(int y, int x0, int x1);
    SoftRect clip_{0, 0, 0, 0};
    int words_ = 0;  // 64-bit words per row
    std::vector<std::uint64_t> bits_;
    std::vector<Reach> reach_;
};
