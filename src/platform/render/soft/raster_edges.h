#pragma once
#include <cstddef>

// One edge of an outline as the filler walks it, worked out once per frame however many bands
// fill the outline: its ends top to bottom (relative to the outline's box), its slope and way,
// and the rows it reaches. A band walks only its own rows of it, from the x the edge has at the
// band's first row.
struct RasterEdge {
    float x = 0;  // at row yStart
    float dxdy = 0, top = 0, bottom = 0;
    float dir = 1;               // +1 going down, -1 going up
    int yStart = 0, yEnd = 0;    // rows of the box it reaches, [yStart, yEnd)
    int whole0 = 0, whole1 = 0;  // rows it crosses from top to bottom, [whole0, whole1)
    // Where its x at the first rows of the bands it runs into (from band `firstBand` on, one a
    // band) are kept, when they are: a band then starts from there, not from the edge's top.
    int mark = 0, firstBand = 0;
};

// The first rows of the bands a frame is drawn in (top to bottom, in the picture's rows), and
// where the x of every edge that runs into one is kept for it.
struct BandTops {
    const int* tops = nullptr;
    int count = 0;
};

// An outline made ready for filling in any rows: the box of pixels it may touch (empty when it
// draws nothing) and its edges, `count` of them from `first` in the frame's edge store.
struct RasterShape {
    int boxX = 0, boxY = 0, boxW = 0, boxH = 0;
    size_t first = 0, count = 0;
    bool Empty() const { return boxW <= 0 || boxH <= 0; }
};
