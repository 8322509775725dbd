/*
 * Turns circles, lines and art points into outlines in output pixels, and splits text into lines.
 * Points pass through an affine transform, while the space's scale only sets a circle's segment
 * count and a line's width. MapPoints and CirclePoints write into storage the caller has already
 * sized.
 */
#include "platform/render/soft/command_shapes.h"

#include <algorithm>
#include <cmath>

namespace CommandShapes {
void MapPoints(const Affine2& m, const Vector2* src, size_t n, SoftPoint* out) {
    for (size_t i = 0; i < n; ++i) {
        const Vector2 q = m.Apply(src[i]);
        out[i] = {q.x, q.y};
    }
}

int CircleSegments(const DrawCommand& c, const OutputSpaces& o) {
    const float px = c.radius * o.ScaleOf(c.space);
    // A radius of 50 pixels gives 40 segments; up to 20 it stays at 16, from 160 at 128.
    return static_cast<int>(Mathf::Clamp(px * 0.8f, 16.0f, 128.0f));  // round at any size
}

void CirclePoints(const DrawCommand& c, const OutputSpaces& o, int n, SoftPoint* out) {
    const Affine2& m = o.Of(c.space);
    const Vector2 centre = c.points[0];
    for (int i = 0; i < n; ++i) {
        float a = i * 2 * Mathf::PI / n;
        Vector2 q = m.Apply({centre.x + std::cos(a) * c.radius, centre.y + std::sin(a) * c.radius});
        out[i] = {q.x, q.y};
    }
}

void Circle(const DrawCommand& c, const OutputSpaces& o, std::vector<SoftPoint>& out) {
    out.resize(static_cast<size_t>(CircleSegments(c, o)));
    CirclePoints(c, o, static_cast<int>(out.size()), out.data());
}

bool Line(const DrawCommand& c, const OutputSpaces& o, std::vector<SoftPoint>& out, Color& colour) {
    if (c.points.size() < 2) return false;
    const Affine2& m = o.Of(c.space);
    Vector2 a = m.Apply(c.points[0]), b = m.Apply(c.points[1]), d = b - a;
    float len = d.magnitude();
    if (len <= 0) return false;
    float w = c.width * o.ScaleOf(c.space);
    colour = c.color;
    if (w < 1) {
        // A width of 0.25 is drawn one pixel wide at a quarter of the alpha.
        colour.a *= std::max(w, 0.0f);
        w = 1;
    }
    // Perpendicular to the line and half its width long, so the quad's long sides lie w apart.
    Vector2 n{-d.y / len * w * 0.5f, d.x / len * w * 0.5f};
    out = {{a.x + n.x, a.y + n.y}, {b.x + n.x, b.y + n.y}, {b.x - n.x, b.y - n.y}, {a.x - n.x, a.y - n.y}};
    return true;
}

std::vector<std::string> Lines(std::string_view text) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (true) {
        const size_t nl = text.find('\n', start);
        // Empty text yields one empty line, and "a\n" yields "a" and an empty one.
        lines.emplace_back(text.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start));
        if (nl == std::string_view::npos) break;
        start = nl + 1;
    }
    return lines;
}
}  // namespace CommandShapes
