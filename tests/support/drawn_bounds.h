#pragma once
#include <algorithm>

#include "platform/animation/skeleton_animation.h"
#include "platform/base/math.h"
#include "platform/render/draw_list.h"

// The box a figure's drawing covers (circles by their radius), in world units. Nothing drawn leaves
// `lo` above `hi`, so an empty drawing has no size.
struct DrawnBounds {
    Vector2 lo{1e9f, 1e9f};
    Vector2 hi{-1e9f, -1e9f};

    explicit DrawnBounds(SkeletonAnimation& ske) {
        DrawList list;
        ske.Draw(list);
        for (const DrawCommand& c : list.commands())
            for (Vector2 p : c.points) {
                const float r = c.kind == DrawCommand::Kind::Circle ? c.radius : 0;
                lo = {std::min(lo.x, p.x - r), std::min(lo.y, p.y - r)};
                hi = {std::max(hi.x, p.x + r), std::max(hi.y, p.y + r)};
            }
    }
};
