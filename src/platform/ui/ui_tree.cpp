#include "platform/ui/ui_tree.h"

#include <algorithm>
#include <cstdint>

#include "platform/object/game_object.h"
#include "platform/object/world.h"
#include "platform/render/renderer.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_mask.h"
#include "platform/ui/rect_transform.h"

namespace UiTree {

bool Masks::Contains(int mask, Vector2 p) const {
    // A point must lie inside every mask up the chain. For -1 the loop does not run and the answer
    // is true.
    for (int m = mask; m >= 0; m = nodes[static_cast<size_t>(m)].parent)
        if (!nodes[static_cast<size_t>(m)].rect->ContainsCanvasPoint(p)) return false;
    return true;
}

bool Masks::Overlaps(int mask, const Rect& r) const {
    // Rectangles that only touch (within half a canvas unit) share nothing: a panel slid just out of
    // its slot lies wholly outside and is not drawn.
    constexpr float Touch = 0.5f;
    for (int m = mask; m >= 0; m = nodes[static_cast<size_t>(m)].parent) {
        const Rect k = nodes[static_cast<size_t>(m)].rect->canvasRect();
        if (r.x + r.width <= k.x + Touch || k.x + k.width <= r.x + Touch || r.y + r.height <= k.y + Touch ||
            k.y + k.height <= r.y + Touch)
            return false;
    }
    return true;
}

namespace {
RectTransform* ActiveMask(const GameObject* g) {
    auto* m = g->GetComponent<RectMask>();
    if (!m || !m->isActiveAndEnabled()) return nullptr;
    return g->GetComponent<RectTransform>();
}

// Hierarchy order, parents before children; inactive subtrees are skipped. Lays out as it goes.
void Walk(GameObject* g, int mask, Masks& masks, std::vector<Entry>& out) {
    if (!g->activeInHierarchy() || g->IsDestroying()) return;
    if (auto* rt = g->GetComponent<RectTransform>()) rt->SyncTransform();
    g->ForEachComponent<Graphic>([&](Graphic* gr) { out.push_back({gr, mask}); });
    if (RectTransform* m = ActiveMask(g)) {
        masks.nodes.push_back({m, mask});
        mask = static_cast<int>(masks.nodes.size()) - 1;
    }
    // By index: layout never reparents, and a list that grew would still be walked safely.
    const std::vector<Transform*>& children = g->transform().children();
    for (size_t i = 0; i < children.size(); ++i) Walk(children[i]->gameObject(), mask, masks, out);
}

void FindRootCanvases(GameObject* g, std::vector<Canvas*>& out) {
    if (g->IsDestroying()) return;
    if (auto* c = g->GetComponent<Canvas>()) {
        out.push_back(c);
        // The search stops here, so a canvas nested in another is not a root; its graphics are
        // collected by the outer canvas's walk.
        return;
    }
    for (Transform* t : g->transform().children()) FindRootCanvases(t->gameObject(), out);
}
}  // namespace

std::vector<Canvas*> RootCanvases() {
    std::vector<Canvas*> out;
    for (GameObject* root : World::Get().Roots()) FindRootCanvases(root, out);
    return out;
}

int MaskOf(const GameObject* object, Masks& masks) {
    std::vector<RectTransform*> chain;  // innermost first
    for (const GameObject* g = object; g;) {
        if (RectTransform* m = ActiveMask(g)) chain.push_back(m);
        Transform* p = g->transform().parent();
        g = p ? p->gameObject() : nullptr;
    }
    int mask = -1;
    // Built from the outermost mask inwards, because each node needs the index of the one above
    // it. Every call appends new nodes and leaves earlier indices valid.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        // A mask on the object itself clips its children, not the object.
        if (*it == object->GetComponent<RectTransform>() && ActiveMask(object)) continue;
        masks.nodes.push_back({*it, mask});
        mask = static_cast<int>(masks.nodes.size()) - 1;
    }
    return mask;
}

namespace {
// Graphics by (sortingLayer, sortingOrder), hierarchy order among equals: sorted as keys in
// buffers kept from call to call, so a steady frame sorts without allocating.
void SortEntries(std::vector<Entry>& entries) {
    struct Key {
        int layer, order;
        std::uint32_t index;
    };
    static std::vector<Key> keys;
    static std::vector<Entry> sorted;
    keys.clear();
    bool inOrder = true;
    for (std::uint32_t i = 0; i < entries.size(); ++i) {
        const Graphic* g = entries[i].graphic;
        keys.push_back({g->sortingLayer, g->sortingOrder, i});
        if (i > 0) {
            const Key& a = keys[i - 1];
            const Key& b = keys[i];
            inOrder = inOrder && (a.layer < b.layer || (a.layer == b.layer && a.order <= b.order));
        }
    }
    if (inOrder) return;
    std::sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) {
        if (a.layer != b.layer) return a.layer < b.layer;
        if (a.order != b.order) return a.order < b.order;
        return a.index < b.index;
    });
    sorted.clear();
    for (const Key& k : keys) sorted.push_back(entries[k.index]);
    entries.swap(sorted);
}

void CollectRanked(Canvas* canvas, int rank, Masks& masks, Layer& layer) {
    layer.canvas = canvas;
    layer.rank = rank;
    layer.entries.clear();
    Walk(canvas->gameObject(), -1, masks, layer.entries);
    SortEntries(layer.entries);
}
}  // namespace

void CollectCanvas(Canvas* canvas, Masks& masks, Layer& layer) {
    // Every root canvas asks while a frame is collected: the hierarchy is walked once for them all.
    static std::vector<Canvas*> roots;
    static unsigned long of = 0;
    if (Renderer::collecting() == 0 || of != Renderer::collecting()) {
        // Only the roots that hold a canvas are walked, in the world's order: a crowd's figures
        // hold none, and asking each of their objects for a canvas was most of the walk.
        static std::vector<GameObject*> objects, holders;
        holders.clear();
        for (const auto& m : WorldFinds::OfType<Canvas>()) {
            const Transform* t = &m.behaviour->gameObject()->transform();
            while (t->parent()) t = t->parent();
            if (std::find(holders.begin(), holders.end(), t->gameObject()) == holders.end())
                holders.push_back(t->gameObject());
        }
        roots.clear();
        if (!holders.empty()) {
            World::Get().RootsInto(objects);
            for (GameObject* root : objects)
                if (std::find(holders.begin(), holders.end(), root) != holders.end()) FindRootCanvases(root, roots);
        }
        of = Renderer::collecting();
    }
    CollectRanked(canvas, static_cast<int>(std::find(roots.begin(), roots.end(), canvas) - roots.begin()), masks,
                  layer);
}

Frame Collect() {
    Frame f;
    auto roots = RootCanvases();
    std::vector<Layer> layers;
    // Graphics outside any canvas draw on canvas layer 0, in creation order, below canvases of order 0.
    Layer loose;
    loose.rank = -1;
    for (Graphic* g : FindObjectsOfType<Graphic>())
        if (!g->canvas()) {
            if (auto* rt = g->GetComponent<RectTransform>()) rt->SyncTransform();
            loose.entries.push_back({g, MaskOf(g->gameObject(), f.masks)});
        }
    std::stable_sort(loose.entries.begin(), loose.entries.end(),
                     [](const Entry& a, const Entry& b) { return a.graphic->sortingOrder < b.graphic->sortingOrder; });
    if (!loose.entries.empty()) layers.push_back(std::move(loose));
    for (size_t i = 0; i < roots.size(); ++i) {
        Canvas* c = roots[i];
        if (!c->isActiveAndEnabled() || !c->visible) continue;
        Layer& layer = layers.emplace_back();
        CollectRanked(c, static_cast<int>(i), f.masks, layer);
    }
    std::stable_sort(layers.begin(), layers.end(), [](const Layer& a, const Layer& b) {
        int oa = a.canvas ? a.canvas->sortingOrder : 0, ob = b.canvas ? b.canvas->sortingOrder : 0;
        if (oa != ob) return oa < ob;
        return a.rank < b.rank;
    });
    f.layers = std::move(layers);
    return f;
}

}  // namespace UiTree
