/*
 * Draws a rectangle as either tinted art or a rounded panel, cut down to the filled share. Art
 * goes to the draw list with a transform and a visible fraction. A panel is built as an outline in
 * the rectangle's local space, clipped there to the fill box and only then transformed, so the cut
 * follows the widget when it is rotated.
 */
#include "platform/ui/image.h"

#include <cmath>

#include "platform/object/game_object.h"
#include "platform/ui/rect_transform.h"

namespace {
// A rounded rectangle outline, counter-clockwise.
std::vector<Vector2> RoundedRect(const Rect& r, float radius) {
    // Half the short side is the limit at which neighbouring arcs meet: a 200x40 panel asked for
    // 30 gets 20.
    radius = std::min(radius, std::min(r.width, r.height) * 0.5f);
    if (radius <= 0.5f) return {r.min(), {r.x + r.width, r.y}, r.max(), {r.x, r.y + r.height}};
    constexpr int Steps = 5;  // segments per corner
    std::vector<Vector2> out;
    const Vector2 centres[4] = {{r.x + r.width - radius, r.y + radius},
                                {r.x + r.width - radius, r.y + r.height - radius},
                                {r.x + radius, r.y + r.height - radius},
                                {r.x + radius, r.y + radius}};
    for (int c = 0; c < 4; ++c) {
        // Corners run bottom right, top right, top left, bottom left, their arcs starting at -90,
        // 0, 90 and 180 degrees; each adds six points, both ends included.
        float start = -90.0f + 90.0f * c;
        for (int i = 0; i <= Steps; ++i) {
            float a = (start + 90.0f * i / Steps) * Mathf::Deg2Rad;
            out.push_back({centres[c].x + std::cos(a) * radius, centres[c].y + std::sin(a) * radius});
        }
    }
    return out;
}

// The part of a convex outline inside an axis-aligned box.
std::vector<Vector2> ClipToBox(std::vector<Vector2> poly, const Rect& box) {
    // Each call cuts `poly` by one edge and replaces it, so the next call works on the result. An
    // emptied outline stays empty.
    auto clip = [&](auto inside, auto cross) {
        std::vector<Vector2> out;
        for (size_t i = 0; i < poly.size(); ++i) {
            Vector2 a = poly[i], b = poly[(i + 1) % poly.size()];
            bool ia = inside(a), ib = inside(b);
            if (ia) out.push_back(a);
            // A crossing is computed only when the two ends lie on different sides, so the divisor
            // in `cross` can't be zero. For x = 5, the edge from (0,0) to (10,20) crosses at
            // (5,10).
            if (ia != ib) out.push_back(cross(a, b));
        }
        poly = std::move(out);
    };
    auto atX = [](float x) {
        return [x](Vector2 a, Vector2 b) { return Vector2{x, a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x)}; };
    };
    auto atY = [](float y) {
        return [y](Vector2 a, Vector2 b) { return Vector2{a.x + (b.x - a.x) * (y - a.y) / (b.y - a.y), y}; };
    };
    float x0 = box.x, x1 = box.x + box.width, y0 = box.y, y1 = box.y + box.height;
    clip([x0](Vector2 p) { return p.x >= x0; }, atX(x0));
    clip([x1](Vector2 p) { return p.x <= x1; }, atX(x1));
    clip([y0](Vector2 p) { return p.y >= y0; }, atY(y0));
    clip([y1](Vector2 p) { return p.y <= y1; }, atY(y1));
    return poly;
}
}  // namespace

void Image::DrawGraphic(DrawList& list) {
    float fill = Mathf::Clamp01(fillAmount);
    Color c = drawnColor();
    if (fill <= 0 || c.a <= 0) return;
    RectTransform* rt = rectTransform();
    Rect r = rt->rect();
    if (r.width <= 0 || r.height <= 0) return;
    const Transform& t = transform();
    bool horizontal = fillMethod == FillMethod::Horizontal;
    bool fromEnd = fillOrigin == FillOrigin::End;

    if (!sprite.empty()) {
        Vector3 s = t.lossyScale();
        Vector2 centre = t.TransformPoint(r.center());
        Vector2 size{r.width * s.x, r.height * s.y};
        // The art is clipped from its left or bottom edge; a fill from the other edge mirrors it.
        if (fromEnd && fill < 1) (horizontal ? size.x : size.y) *= -1;
        list.Sprite(sprite, Affine2::TRS(centre, t.eulerZ(), size), c,
                    horizontal ? Vector2{fill, 1} : Vector2{1, fill});
        return;
    }

    std::vector<Vector2> shape = RoundedRect(r, cornerRadius);
    if (fill < 1) {
        Rect box = r;
        if (horizontal) {
            box.width = r.width * fill;
            // With r.x = 100, width 200 and fill 0.25, the box is 50 wide and starts at 250.
            if (fromEnd) box.x = r.x + r.width - box.width;
        } else {
            box.height = r.height * fill;
            if (fromEnd) box.y = r.y + r.height - box.height;
        }
        shape = ClipToBox(std::move(shape), box);
        // Fewer than three points enclose no area.
        if (shape.size() < 3) return;
    }
    for (Vector2& p : shape) p = t.TransformPoint(p);
    list.Polygon(std::move(shape), c);
}
