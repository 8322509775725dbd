#include "ui/hud/cooldown_ring.h"

#include <algorithm>
#include <cmath>

#include "platform/object/game_object.h"
#include "platform/ui/rect_transform.h"

void CooldownRing::DrawGraphic(DrawList& list) {
    const float share = std::clamp(fill, 0.0f, 1.0f);
    const Color c = drawnColor();
    if (share <= 0 || c.a <= 0) return;
    const Rect r = rectTransform()->rect();
    const float r1 = std::min(r.width, r.height) * 0.5f;
    const float r0 = std::max(0.0f, r1 - thickness);
    const Vector2 centre = r.center();
    // Small quads, each convex, so any back end fills them as they are.
    const int steps = std::max(2, static_cast<int>(std::ceil(share * 72)));
    const float sweep = share * 2 * Mathf::PI;
    const Transform& t = transform();
    auto at = [&](float radius, float a) {
        // Clockwise from the top: angle 0 is up, growing to the right.
        const Vector3 w =
            t.TransformPoint(Vector3{centre.x + std::sin(a) * radius, centre.y + std::cos(a) * radius, 0});
        return Vector2{w.x, w.y};
    };
    for (int i = 0; i < steps; ++i) {
        const float a0 = sweep * static_cast<float>(i) / static_cast<float>(steps);
        const float a1 = sweep * static_cast<float>(i + 1) / static_cast<float>(steps);
        list.Polygon({at(r0, a0), at(r1, a0), at(r1, a1), at(r0, a1)}, c);
    }
}
