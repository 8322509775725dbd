#pragma once
#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "platform/base/log.h"
#include "platform/render/art/art_library.h"
#include "platform/render/output_spaces.h"
#include "platform/render/soft/command_shapes.h"

// What a sprite or a text command comes to, walked the same way by every drawer: each drawer only
// says how it fills one shape or puts one line's image.
namespace CommandWalk {
inline Color Mul(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// Calls `shape(m, points, colour, whole)` for each shape of the sprite's drawing, in art space with
// `m` taking it to output pixels. `whole` is the art shape when its points are all of it (its
// triangles stand), null for a shape clipped by `fill` or the box an unknown drawing is drawn as
// (warned about once, by `unknown`).
template <class Shape>
void Sprite(const DrawCommand& c, const OutputSpaces& o, std::set<std::string>& unknown, Shape&& shape) {
    const Affine2 m = o.Of(c.space) * c.xf();
    const ArtDrawing* d = ArtLibrary::Find(c.text);
    if (!d) {
        if (unknown.insert(std::string(c.text)).second)
            Log::Warning("no drawing named \"" + std::string(c.text) + "\" in the art library; drawn as a box");
        static const std::vector<Vector2> box{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
        shape(m, box, CommandShapes::Bytes(c.color), static_cast<const ArtShape*>(nullptr));
        return;
    }
    const Vector2 fill = c.fill();
    if (fill.x <= 0 || fill.y <= 0) return;
    const bool clip = fill.x < 1 || fill.y < 1;
    const Vector2 lo{-0.5f, -0.5f}, hi{-0.5f + std::min(1.0f, fill.x), -0.5f + std::min(1.0f, fill.y)};
    for (const ArtShape& s : d->shapes) {
        const SoftColour col = CommandShapes::Bytes(Mul(s.color, c.color));
        if (col.a == 0) continue;
        if (clip)
            shape(m, ArtGeometry::ClipToBox(s.points, lo, hi), col, static_cast<const ArtShape*>(nullptr));
        else
            shape(m, s.points, col, &s);
    }
}

// A text command's size in output pixels and its anchor there; a size of 0 when it is not drawn
// (empty, transparent, unreadably small, absurdly large, far off, or not a number).
struct TextAnchor {
    int px = 0;
    Vector2 at;
};
inline TextAnchor Anchor(const DrawCommand& c, const OutputSpaces& o) {
    if (c.text.empty() || c.color.a <= 0 || c.points.empty()) return {};
    const float size = c.size * o.ScaleOf(c.space);
    if (!(size >= 2) || size > 8192) return {};
    const Vector2 at = o.Of(c.space).Apply(c.points[0]);
    if (!(std::fabs(at.x) < 1e6f && std::fabs(at.y) < 1e6f)) return {};
    return {static_cast<int>(size + 0.5f), at};
}

// Lays out a text's lines as a block centred on its anchor, one image per line, rendered at no more
// than `most` pixels and scaled up beyond that. `find(line, px, w, h)` gives a line's image (null:
// none) and its size; `put(image, x, y, w, h)` draws it at that place in output pixels.
template <class Find, class Put>
void Text(const DrawCommand& c, const TextAnchor& a, int lineSkip, int most, Find&& find, Put&& put) {
    const std::vector<std::string> lines = CommandShapes::Lines(c.text);
    const float lineHeight = static_cast<float>(std::max(1, lineSkip));
    float y = a.at.y - lineHeight * static_cast<float>(lines.size()) * 0.5f;
    for (const std::string& line : lines) {
        int iw = 0, ih = 0;
        if (!line.empty())
            if (const auto* t = find(line, std::min(a.px, most), iw, ih)) {
                const float k = a.px > most ? float(a.px) / most : 1.0f;
                const float w = iw * k, h = ih * k;
                const float x = c.align < 0 ? a.at.x : c.align > 0 ? a.at.x - w : a.at.x - w * 0.5f;
                put(*t, x, y + (lineHeight - h) * 0.5f, w, h);
            }
        y += lineHeight;
    }
}
}  // namespace CommandWalk
