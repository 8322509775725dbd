#pragma once
#include <cstdint>

#include "platform/render/soft/soft_types.h"

// A 32-bit picture in memory the soft renderer draws into. Each channel sits at its shift;
// `opaque` bits are set in every pixel written (the alpha byte of a layout that has one).
struct PixelImage {
    std::uint32_t* pixels = nullptr;
    int width = 0, height = 0;
    int pitch = 0;  // bytes per row
    int rShift = 16, gShift = 8, bShift = 0;
    std::uint32_t opaque = 0;
    // Only pixels inside it are drawn; a negative size means the whole picture.
    SoftRect clip{0, 0, -1, -1};

    // The part of the picture that is drawn: the clip rectangle within the picture.
    SoftRect Clip() const {
        if (clip.w < 0 || clip.h < 0) return {0, 0, width, height};
        const int x0 = clip.x < 0 ? 0 : clip.x, y0 = clip.y < 0 ? 0 : clip.y;
        const int x1 = clip.x + clip.w > width ? width : clip.x + clip.w;
        const int y1 = clip.y + clip.h > height ? height : clip.y + clip.h;
        return {x0, y0, x1 > x0 ? x1 - x0 : 0, y1 > y0 ? y1 - y0 : 0};
    }
    std::uint32_t* Row(int y) const {
        return reinterpret_cast<std::uint32_t*>(reinterpret_cast<std::uint8_t*>(pixels) +
                                                static_cast<long>(y) * static_cast<long>(pitch));
    }
    // The pixel of an opaque colour in this layout.
    std::uint32_t Map(std::uint8_t r, std::uint8_t g, std::uint8_t b) const {
        return (std::uint32_t{r} << rShift) | (std::uint32_t{g} << gShift) | (std::uint32_t{b} << bShift) | opaque;
    }
    std::uint32_t Map(SoftColour c) const { return Map(c.r, c.g, c.b); }
};
