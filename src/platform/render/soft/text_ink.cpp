/*
 * Scales one line's coverage bytes into a rectangle of the target picture and blends a colour
 * through them. The rectangle is first cut to the clip, then each remaining pixel looks up its own
 * source byte.
 */
#include "platform/render/soft/text_ink.h"

#include <algorithm>

void TextInk::Blit(const TextImage& text, SoftColour colour, SoftRect dst, const PixelImage& target) {
    if (text.width <= 0 || text.height <= 0 || dst.w <= 0 || dst.h <= 0 || colour.a == 0 || !target.pixels) return;
    if (text.alpha.size() < static_cast<size_t>(text.width) * static_cast<size_t>(text.height)) return;
    const SoftRect clip = target.Clip();
    const int x0 = std::max(dst.x, clip.x), x1 = std::min(dst.x + dst.w, clip.x + clip.w);
    const int y0 = std::max(dst.y, clip.y), y1 = std::min(dst.y + dst.h, clip.y + clip.h);
    if (x0 >= x1 || y0 >= y1) return;
    const std::uint32_t rgb = (0xffu << target.rShift) | (0xffu << target.gShift) | (0xffu << target.bShift);
    const std::uint32_t cr = colour.r, cg = colour.g, cb = colour.b;
    for (int y = y0; y < y1; ++y) {
        // Nearest neighbour: the source pixel under the centre of each target pixel.
        const long sy = (static_cast<long>(y - dst.y) * 2 + 1) * text.height / (2L * dst.h);
        const std::uint8_t* src = text.alpha.data() + sy * text.width;
        std::uint32_t* px = target.Row(y);
        for (int x = x0; x < x1; ++x) {
            const long sx = (static_cast<long>(x - dst.x) * 2 + 1) * text.width / (2L * dst.w);
            const std::uint32_t a = (src[sx] * std::uint32_t{colour.a} + 127) / 255;
            if (a == 0) continue;
            const std::uint32_t v = px[x], keep = 255 - a;
            const std::uint32_t dr = (v >> target.rShift) & 0xff, dg = (v >> target.gShift) & 0xff,
                                db = (v >> target.bShift) & 0xff;
            const std::uint32_t r = (cr * a + dr * keep + 127) / 255, g = (cg * a + dg * keep + 127) / 255,
                                b = (cb * a + db * keep + 127) / 255;
            // Bits outside the three colour bytes are kept, then those of target.opaque are set.
            px[x] = (v & ~rgb) | (r << target.rShift) | (g << target.gShift) | (b << target.bShift) | target.opaque;
        }
    }
}
