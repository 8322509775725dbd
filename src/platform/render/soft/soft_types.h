#pragma once
#include <cstdint>

// A point in output pixels (origin top left), as the soft renderer's outlines carry it.
struct SoftPoint {
    float x = 0, y = 0;
};

// A straight-alpha colour, one byte a channel.
struct SoftColour {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
};

// A rectangle of whole pixels: x, y its top left corner.
struct SoftRect {
    int x = 0, y = 0, w = 0, h = 0;
};
