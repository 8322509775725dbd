/*
 * Turns mouse and touch input into handler calls on widgets, and finds widgets by point or by
 * name. Each Tick lays out the active trees, then feeds every pointer through Press, Move and
 * Release, whose state lives in Pointers() under the pointer's id from one frame to the next. Hit
 * tests walk a freshly collected UiTree from the top layer down and hand the press to the nearest
 * ancestor that listens. Find uses the same tree and hit test to choose among widgets that share a
 * name, and Provider passes those answers on to WidgetQuery.
 */
#include "platform/ui/ui_system.h"

#include <algorithm>
#include <map>

#include "platform/app/screen.h"
#include "platform/input/input.h"
#include "platform/object/game_object.h"
#include "platform/object/world.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/canvas_metrics.h"
#include "platform/ui/graphic.h"
#include "platform/ui/pointer_handlers.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_tree.h"

namespace {

bool Hits(const UiTree::Entry& e, const UiTree::Masks& masks, Vector2 canvas) {
    Graphic* g = e.graphic;
    if (!g->raycastTarget || !g->isActiveAndEnabled() || !g->visible || g->gameObject()->IsDestroying()) return false;
    if (!CanvasGroup::Of(g->gameObject()).blocksRaycasts) return false;
    if (!g->rectTransform()->ContainsCanvasPoint(canvas)) return false;
    // A negative mask index means nothing clips the graphic; otherwise the point must lie inside
    // that mask and all the masks around it.
    return e.mask < 0 || masks.Contains(e.mask, canvas);
}

// The first object from `g` upwards with an active, enabled component of kind T.
template <class T>
GameObject* HandlerFor(GameObject* g) {
    // Climbing lets a press on a button's label reach the button. An object whose matching
    // component is disabled is passed over, so an ancestor may take the event instead.
    for (; g;) {
        for (auto& c : g->components())
            if (dynamic_cast<T*>(c.get()) && c->isActiveAndEnabled()) return g;
        Transform* p = g->transform().parent();
        g = p ? p->gameObject() : nullptr;
    }
    return nullptr;
}

// Calls `fn` on every active, enabled T of `g`, surviving handlers that destroy things.
template <class T, class F>
void Send(GameObject* g, F fn) {
    if (!g) return;
    // A handler may change the component list, so the targets are gathered first. Each is checked
    // again just before its call, which skips one that an earlier handler destroyed or disabled.
    std::vector<Ref<Behaviour>> targets;
    for (auto& c : g->components())
        if (dynamic_cast<T*>(c.get())) targets.emplace_back(c.get());
    for (auto& r : targets) {
        Behaviour* b = r.get();
        if (!b || !b->isActiveAndEnabled()) continue;
        fn(dynamic_cast<T*>(b));
    }
}

// What one mouse or finger is doing between press and release. Assigning Pointer{} puts it back to
// idle.
struct Pointer {
    bool down = false;
    bool eligibleForClick = false;
    bool insidePress = false;  // over the object that took the press
    PointerEventData data;
};

std::map<int, Pointer>& Pointers() {
    static std::map<int, Pointer> pointers;
    return pointers;
}

GameObject* HitObject(Vector2 screen) {
    Graphic* g = UiSystem::Raycast(screen);
    return g ? g->gameObject() : nullptr;
}

// Both targets are settled here and kept until release. They are looked up separately, so a button
// inside a draggable list can take the press while the list takes the drag.
void Press(Pointer& p, int id, Vector2 at) {
    p = Pointer{};
    p.down = true;
    p.eligibleForClick = true;
    p.data.pointerId = id;
    p.data.position = at;
    p.data.pressPosition = at;
    GameObject* hit = HitObject(at);
    p.data.pointerPress = HandlerFor<PointerListener>(hit);
    p.data.pointerDrag = HandlerFor<DragListener>(hit);
    p.insidePress = true;
    Send<PointerListener>(p.data.pointerPress.get(), [&](PointerListener* l) { l->OnPointerDown(p.data); });
}

void Move(Pointer& p, Vector2 at) {
    // Must come before position is overwritten, since the delta is measured from the last known
    // position.
    p.data.delta = at - p.data.position;
    p.data.position = at;
    if (GameObject* press = p.data.pointerPress.get(); press && (p.data.delta.x != 0 || p.data.delta.y != 0)) {
        // Compares the listening object, not the graphic hit, so sliding from a button's label to
        // its background counts as staying inside. Enter and exit are sent only when this answer
        // changes.
        bool inside = HandlerFor<PointerListener>(HitObject(at)) == press;
        if (inside != p.insidePress) {
            p.insidePress = inside;
            Send<PointerListener>(press, [&](PointerListener* l) {
                if (inside)
                    l->OnPointerEnter(p.data);
                else
                    l->OnPointerExit(p.data);
            });
        }
    }
    GameObject* drag = p.data.pointerDrag.get();
    // Measured from where the press began, so a slow drag adds up over frames: from (100, 100) to
    // (106, 108) is exactly 10 and starts one. Without a drag listener dragging stays false, and
    // the press can still end as a click however far it wandered.
    if (!p.data.dragging && drag && Vector2::Distance(at, p.data.pressPosition) >= UiSystem::DragThreshold) {
        p.data.dragging = true;
        p.eligibleForClick = false;
        Send<DragListener>(drag, [&](DragListener* l) { l->OnBeginDrag(p.data); });
    }
    // The Move that starts a drag also sends its first OnDrag, right after OnBeginDrag.
    if (p.data.dragging && (p.data.delta.x != 0 || p.data.delta.y != 0))
        Send<DragListener>(p.data.pointerDrag.get(), [&](DragListener* l) { l->OnDrag(p.data); });
}

// Handlers are called in a fixed order: the last move, pointer up, click, drop, end of drag. A
// cancelled release still sends the up and the end of a running drag, but no click and no drop.
void Release(Pointer& p, Vector2 at, bool cancelled) {
    Move(p, at);
    PointerEventData data = p.data;  // handlers may press again through re-entrant input
    p = Pointer{};
    GameObject* press = data.pointerPress.get();
    Send<PointerListener>(press, [&](PointerListener* l) { l->OnPointerUp(data); });
    bool click = !cancelled && !data.dragging && press;
    // Looked up after OnPointerUp has run, so a handler that hides or covers the widget there also
    // prevents its click.
    GameObject* over = cancelled ? nullptr : HitObject(at);
    if (click && HandlerFor<PointerListener>(over) == press)
        Send<PointerListener>(press, [&](PointerListener* l) { l->OnPointerClick(data); });
    if (data.dragging) {
        if (!cancelled) Send<DropListener>(HandlerFor<DropListener>(over), [&](DropListener* l) { l->OnDrop(data); });
        Send<DragListener>(data.pointerDrag.get(), [&](DragListener* l) { l->OnEndDrag(data); });
    }
}

// The roots of the trees that hold a RectTransform, in the order their first one was made; worked
// out again only when a RectTransform comes or goes or the hierarchy changes.
const std::vector<GameObject*>& LayoutRoots() {
    static std::vector<GameObject*> roots;
    static unsigned long long allVersion = ~0ull, hierarchyVersion = ~0ull;
    if (allVersion == RectTransform::AllVersion() && hierarchyVersion == Transform::HierarchyVersion()) return roots;
    roots.clear();
    for (RectTransform* rt : RectTransform::All()) {
        // Every RectTransform climbs to the top of its tree, and the search below keeps each root
        // once however many it holds.
        Transform* t = &rt->gameObject()->transform();
        while (t->parent()) t = t->parent();
        GameObject* root = t->gameObject();
        if (std::find(roots.begin(), roots.end(), root) == roots.end()) roots.push_back(root);
    }
    allVersion = RectTransform::AllVersion();
    hierarchyVersion = Transform::HierarchyVersion();
    return roots;
}

// Parents before children, so each lays out against its parent's current rectangle.
// Only the trees that hold a RectTransform are walked (the street and the fighters hold none).
void LayoutAll() {
    // Being shared, this stack would be spoilt if anything called during the walk entered
    // LayoutAll again.
    static std::vector<GameObject*> stack;  // kept between frames so the walk allocates nothing
    const auto& roots = LayoutRoots();
    stack.assign(roots.begin(), roots.end());
    while (!stack.empty()) {
        GameObject* g = stack.back();
        stack.pop_back();
        // Reached only through active parents: its own flag is its place in the hierarchy.
        if (!g->activeSelf() || g->IsDestroying()) continue;
        if (auto* rt = g->GetComponent<RectTransform>()) rt->SyncTransform();
        for (Transform* c : g->transform().children()) stack.push_back(c->gameObject());
    }
}

void Tick() {
    LayoutAll();
    auto& pointers = Pointers();

    Pointer& mouse = pointers[PointerEventData::MousePointer];
    Vector2 mp = Input::mousePosition();
    // A press starts only while the button is still held. Below, the button's up event is tested
    // before the plain "not held" case, so an ordinary release can click and only one without an
    // up event is cancelled.
    if (!mouse.down && Input::GetMouseButtonDown(0) && Input::GetMouseButton(0))
        Press(mouse, PointerEventData::MousePointer, mp);
    else if (mouse.down && Input::GetMouseButtonUp(0))
        Release(mouse, mp, false);
    else if (mouse.down && !Input::GetMouseButton(0))
        Release(mouse, mp, true);  // input was reset under us
    else if (mouse.down)
        Move(mouse, mp);

    static std::vector<int> seen;  // kept between frames so the tick allocates nothing
    // The mouse is listed from the start, so the clean-up at the end never drops its entry.
    seen.assign(1, PointerEventData::MousePointer);
    for (int i = 0; i < Input::touchCount(); ++i) {
        Touch t = Input::GetTouch(i);
        seen.push_back(t.fingerId);
        // Creates an idle entry for a new finger. The down checks below then ignore moves and ends
        // of a finger whose start was not taken, and a second start of one already down.
        Pointer& p = pointers[t.fingerId];
        switch (t.phase) {
            case TouchPhase::Began:
                if (!p.down) Press(p, t.fingerId, t.position);
                break;
            case TouchPhase::Moved:
            case TouchPhase::Stationary:
                if (p.down) Move(p, t.position);
                break;
            case TouchPhase::Ended:
                if (p.down) Release(p, t.position, false);
                break;
            case TouchPhase::Canceled:
                if (p.down) Release(p, t.position, true);
                break;
        }
    }
    // Fingers that vanished without an end (input reset) are cancelled.
    for (auto it = pointers.begin(); it != pointers.end();) {
        if (std::find(seen.begin(), seen.end(), it->first) == seen.end()) {
            // Released at its last known position, so the closing Move sees no movement and sends
            // no drag step.
            if (it->second.down) Release(it->second, it->second.data.position, true);
            it = pointers.erase(it);
        } else {
            ++it;
        }
    }
}

// Hands WidgetQuery's questions on to UiSystem and holds no state of its own.
struct Provider : WidgetQuery::Provider {
    bool IsOverWidget(Vector2 screen) const override { return UiSystem::IsOverWidget(screen); }
    std::optional<Vector2> FindClickable(const std::string& path) const override {
        return UiSystem::FindClickable(path);
    }
    bool IsInteractable(const std::string& path) const override {
        GameObject* g = UiSystem::FindWidget(path);
        auto* selectable = g ? g->GetComponent<Selectable>() : nullptr;
        // Only a Selectable can say no: a path that finds nothing, or a widget without one, counts
        // as interactable.
        return !selectable || selectable->IsInteractable();
    }
};
// Lives as long as the program because WidgetQuery is given its address, which EnsureInstalled
// also compares to see whether it is still in place.
const Provider provider;

// Empty parts are kept: "a//b" gives "a", "" and "b", and an empty path gives one empty part.
std::vector<std::string> Split(const std::string& path) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (;;) {
        size_t slash = path.find('/', start);
        parts.push_back(path.substr(start, slash == std::string::npos ? std::string::npos : slash - start));
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return parts;
}

// The ancestors of `g` include parts[0..n-2] in that order (nearest parts matched nearest first).
bool AncestorsMatch(const GameObject* g, const std::vector<std::string>& parts) {
    // Index of the last ancestor part. A bare name gives -1, so the loop is skipped and any
    // ancestors match. Levels between the named ones are allowed: "dialog/okButton" also fits a
    // button inside a panel of the dialog.
    int want = static_cast<int>(parts.size()) - 2;
    for (Transform* p = g->transform().parent(); p && want >= 0; p = p->parent())
        if (p->gameObject()->name() == parts[static_cast<size_t>(want)]) --want;
    return want < 0;
}

struct Found {
    GameObject* object = nullptr;
    Vector2 screen;
};

// Filters the RectTransforms by name, ancestors and visibility, then keeps the best-scoring one.
// An empty object is returned when none qualifies.
Found Find(const std::string& path) {
    auto parts = Split(path);
    if (parts.empty() || parts.back().empty()) return {};
    UiTree::Frame frame = UiTree::Collect();
    // Draw rank of every object on a drawn canvas: later means on top.
    std::map<const GameObject*, int> rank;
    int next = 0;
    std::vector<const GameObject*> stack;
    for (const auto& layer : frame.layers) {
        if (!layer.canvas) {
            for (const auto& e : layer.entries) rank[e.graphic->gameObject()] = next++;
            continue;
        }
        // Ranks every active object under the canvas, not only those with graphics, so a bare
        // container can be found by name too.
        stack.push_back(layer.canvas->gameObject());
        while (!stack.empty()) {
            const GameObject* g = stack.back();
            stack.pop_back();
            rank[g] = next++;
            auto& kids = g->transform().children();
            // Pushed last to first, so the first child is popped first and ranks follow hierarchy
            // order.
            for (auto it = kids.rbegin(); it != kids.rend(); ++it)
                if ((*it)->gameObject()->activeInHierarchy()) stack.push_back((*it)->gameObject());
        }
    }
    Found best;
    int bestScore = -1, bestRank = -1;
    Vector2 screenSize{static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
    for (RectTransform* rt : FindObjectsOfType<RectTransform>()) {
        GameObject* g = rt->gameObject();
        if (g->name() != parts.back() || g->IsDestroying() || !AncestorsMatch(g, parts)) continue;
        auto r = rank.find(g);
        if (r == rank.end()) continue;  // not on a drawn canvas
        if (CanvasGroup::Of(g).alpha <= 0) continue;
        auto graphics = g->GetComponents<Graphic>();
        // An object without graphics counts as shown; one that has them needs at least one enabled
        // and visible.
        bool shown = graphics.empty();
        for (Graphic* gr : graphics) shown = shown || (gr->isActiveAndEnabled() && gr->visible);
        if (!shown) continue;
        Rect box = rt->canvasRect();
        if (box.width <= 0 || box.height <= 0) continue;
        Vector2 centre = rt->canvasCenter();
        Vector2 screen = CanvasMetrics::ToScreen(centre);
        if (screen.x < 0 || screen.y < 0 || screen.x > screenSize.x || screen.y > screenSize.y) continue;
        int mask = UiTree::MaskOf(g, frame.masks);
        // Only the centre is tested, since that is the point returned: a half-scrolled row is
        // dropped once its centre leaves the mask.
        if (mask >= 0 && !frame.masks.Contains(mask, centre)) continue;
        // Buttons first, then other widgets that take the pointer, then pictures; among equals one
        // that a tap on its centre really reaches (not covered by a panel), then the one on top.
        int kind = g->GetComponent<Button>() ? 3 : g->GetComponent<Selectable>() ? 2 : graphics.empty() ? 0 : 1;
        GameObject* hit = HitObject(screen);
        bool reached = false;
        // A hit on a descendant counts, as when a button's label lies over its centre.
        for (const GameObject* h = hit; h && !reached;
             h = h->transform().parent() ? h->transform().parent()->gameObject() : nullptr)
            reached = h == g;
        // Kind outweighs reach: a covered button scores 6 and beats a reachable Selectable of
        // another kind at 5. Reach decides only within one kind, and draw rank settles equal
        // scores.
        int score = kind * 2 + (reached ? 1 : 0);
        if (score > bestScore || (score == bestScore && r->second > bestRank)) {
            bestScore = score;
            bestRank = r->second;
            best = {g, screen};
        }
    }
    return best;
}

}  // namespace

// May be called repeatedly: the system is added only when absent, and the provider is set again
// only if another took its place.
void UiSystem::EnsureInstalled() {
    if (!World::Get().HasSystem(FrameSystem::Ui)) World::Get().InstallSystem(FrameSystem::Ui, Tick);
    if (WidgetQuery::provider() != &provider) WidgetQuery::SetProvider(&provider);
}

std::vector<Graphic*> UiSystem::DrawOrder() {
    std::vector<Graphic*> out;
    for (const auto& layer : UiTree::Collect().layers)
        for (const auto& e : layer.entries)
            if (e.graphic->IsDrawn()) out.push_back(e.graphic);
    return out;
}

std::vector<Graphic*> UiSystem::RaycastAll(Vector2 screen) {
    Vector2 canvas = CanvasMetrics::FromScreen(screen);
    UiTree::Frame frame = UiTree::Collect();
    std::vector<Graphic*> out;
    // Layers and entries are stored bottom to top, so both are walked backwards to list the
    // topmost hit first.
    for (auto l = frame.layers.rbegin(); l != frame.layers.rend(); ++l)
        for (auto e = l->entries.rbegin(); e != l->entries.rend(); ++e)
            if (Hits(*e, frame.masks, canvas)) out.push_back(e->graphic);
    return out;
}

Graphic* UiSystem::Raycast(Vector2 screen) {
    // The topmost hit only: stops at the first graphic RaycastAll would list.
    Vector2 canvas = CanvasMetrics::FromScreen(screen);
    // Collected anew on each call, so changes a handler has just made to the tree already count in
    // the next hit test.
    UiTree::Frame frame = UiTree::Collect();
    for (auto l = frame.layers.rbegin(); l != frame.layers.rend(); ++l)
        for (auto e = l->entries.rbegin(); e != l->entries.rend(); ++e)
            if (Hits(*e, frame.masks, canvas)) return e->graphic;
    return nullptr;
}

std::optional<Vector2> UiSystem::FindClickable(const std::string& path) {
    Found f = Find(path);
    if (!f.object) return std::nullopt;
    return f.screen;
}

GameObject* UiSystem::FindWidget(const std::string& path) { return Find(path).object; }

// Sends no up, exit or end-of-drag calls. A button or finger still held afterwards is ignored
// until it is pressed anew.
void UiSystem::ResetPointers() { Pointers().clear(); }
