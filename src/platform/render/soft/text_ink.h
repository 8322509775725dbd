#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/render/soft/pixel_image.h"

// One line of text as white glyph coverage, for the soft renderer.
struct TextImage {
    int width = 0, height = 0;
    std::vector<std::uint8_t> alpha;  // row-major, width * height
};

// Where the soft renderer gets its texts from: a font library of the back end's.
class TextInk {
public:
    virtual ~TextInk() = default;
    // Renders `line` (UTF-8, no newline) at `pixels` size; false when no font is available.
    virtual bool Render(const std::string& line, int pixels, TextImage& out) = 0;
    virtual int LineSkip(int pixels) = 0;          // line advance at that size
    virtual int MaxPixels() const { return 256; }  // larger texts are drawn from this size, scaled up

    // Draws `text` into `target` tinted by `colour`, over the rectangle `dst` (its size is the
    // text's, scaled): coverage times the colour's alpha blended over the pixels, scaled by
    // nearest neighbour, inside the target's clip rectangle. A back end whose own blitter the
    // pictures must match may draw it its own way.
    virtual void Blit(const TextImage& text, SoftColour colour, SoftRect dst, const PixelImage& target);
};
