/*
 * Sets up canvas objects and draws their widgets. Draw leaves canvases below another canvas to the
 * outermost one, which collects the whole tree, skips entries that are hidden or outside their
 * mask, and gives the rest a sort key that follows the collected order.
 */
#include "platform/ui/canvas.h"

#include "platform/object/game_object.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_tree.h"

Canvas* Canvas::Create(const std::string& name, int order) {
    GameObject* g = GameObject::Create(name);
    g->AddComponent<RectTransform>();
    auto* c = g->AddComponent<Canvas>();
    c->sortingOrder = order;
    return c;
}

void Canvas::Awake() {
    if (!GetComponent<RectTransform>()) gameObject()->AddComponent<RectTransform>();
}

RectTransform* Canvas::rectTransform() {
    if (auto* rt = GetComponent<RectTransform>()) return rt;
    return gameObject()->AddComponent<RectTransform>();
}

Canvas* Canvas::parentCanvas() const {
    Transform* p = gameObject()->transform().parent();
    return p ? p->gameObject()->GetComponentInParent<Canvas>() : nullptr;
}

void Canvas::Draw(DrawList& list) {
    if (!isRootCanvas()) return;
    // Kept from canvas to canvas and frame to frame for their room.
    static UiTree::Masks masks;
    static UiTree::Layer layer;
    masks.nodes.clear();
    UiTree::CollectCanvas(this, masks, layer);
    // Canvases with the same sortingOrder stack in hierarchy order; the rank keeps their commands apart.
    constexpr int PerCanvas = 100000;
    int index = 0;
    for (const UiTree::Entry& e : layer.entries) {
        Graphic* g = e.graphic;
        // Counted before the skips, so hiding a widget does not shift the keys of the others. With
        // rank 2, the third entry gets 200003, above the keys of rank 1 as long as a canvas holds
        // at most 100000 entries.
        ++index;
        if (!g->IsDrawn()) continue;
        if (e.mask >= 0 && !masks.Overlaps(e.mask, g->rectTransform()->canvasRect())) continue;
        list.Begin(DrawSpace::Canvas, sortingOrder, layer.rank * PerCanvas + index);
        g->DrawGraphic(list);
    }
}
