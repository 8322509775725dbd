#pragma once
#include <vector>

#include "platform/object/behaviour.h"
#include "platform/render/draw_list.h"

// Anything visible: sprites, shapes, skeletons, UI widgets, particles. Each frame the back end asks
// every active, enabled renderer to describe itself into a DrawList, then sorts by (space, layer,
// order) and rasterises. Headless runs skip drawing unless asked to render.
class Renderer : public Behaviour {
public:
    int sortingLayer = 0;  // higher draws later (on top)
    int sortingOrder = 0;  // order inside the layer
    bool visible = true;

    virtual void Draw(DrawList& list) = 0;

    // Every visible renderer's commands, sorted: world space first (by layer, order), then canvas.
    static void CollectFrame(DrawList& list);
    // Which collection is running (each CollectFrame has its own number), 0 outside one: what a
    // renderer works out from the hierarchy can be shared by the renderers of one collection.
    static unsigned long collecting() { return collecting_; }

private:
    static unsigned long collecting_;
};
