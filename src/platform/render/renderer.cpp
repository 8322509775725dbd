/*
 * Rebuilds the frame's draw list from the visible, active renderers and sorts it for drawing.
 */
#include "platform/render/renderer.h"

#include <algorithm>

#include "platform/object/world.h"

void Renderer::CollectFrame(DrawList& list) {
    list.Clear();
    for (Behaviour* b : World::Get().Behaviours()) {
        auto* r = dynamic_cast<Renderer*>(b);
        if (!r || !r->visible || !r->isActiveAndEnabled()) continue;
        r->Draw(list);
    }
    // Stability matters: commands with equal space, layer and order stay in the order they were
    // added.
    std::stable_sort(list.commands().begin(), list.commands().end(), [](const DrawCommand& a, const DrawCommand& b) {
        if (a.space != b.space) return a.space == DrawSpace::World;
        if (a.layer != b.layer) return a.layer < b.layer;
        return a.order < b.order;
    });
}
