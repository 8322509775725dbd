/*
 * Works out where each UI rectangle sits inside its parent's and keeps the object's Transform in
 * step with it. Refresh holds size, parent and anchor reference in a cache keyed by version
 * counters and the screen size, and asks the parent's cache in turn. SyncTransform then turns that
 * reference plus the anchored position into a local position, or reads an outside move back.
 * Setters that change the shape sync, change their fields, raise the shared layout version and
 * sync again. World-space queries first sync the whole chain of parents, since they go through
 * every Transform above.
 */
#include "platform/ui/rect_transform.h"

#include <algorithm>
#include <cmath>

#include "platform/object/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_metrics.h"
#include "platform/ui/ui_system.h"

namespace {
Vector2 Mul(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
}  // namespace

namespace {
std::vector<RectTransform*>& Registry() {
    static std::vector<RectTransform*> all;
    return all;
}
}  // namespace

RectTransform::RectTransform() {
    InvalidateLayout();  // a parent may just have gained its rectangle
    UiSystem::EnsureInstalled();
    Registry().push_back(this);
    ++allVersion_;
}

// Raising the layout version makes the remaining rectangles look up their parent again, so none
// goes on using a cached pointer to this one.
RectTransform::~RectTransform() {
    InvalidateLayout();
    auto& all = Registry();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
    ++allVersion_;
}

const std::vector<RectTransform*>& RectTransform::All() { return Registry(); }

RectTransform* RectTransform::Create(const std::string& name, RectTransform* parent) {
    return Create(name, parent ? &parent->transform() : nullptr);
}

RectTransform* RectTransform::Create(const std::string& name, Transform* parent) {
    GameObject* g = GameObject::Create(name, parent);
    return g->AddComponent<RectTransform>();
}

void RectTransform::Awake() { SyncTransform(); }

void RectTransform::Refresh() const {
    // Since neither counter goes down, an equal sum means neither has changed: 5 + 7 = 12 becomes
    // 13 on a change to either one.
    const unsigned long long version = layoutVersion_ + Transform::HierarchyVersion();  // both only grow
    if (cached_.version == version && cached_.screenWidth == Screen::width() &&
        cached_.screenHeight == Screen::height())
        return;
    // Only the direct parent is asked. A plain Transform in between cuts the link to a rectangle
    // further up.
    Transform* p = gameObject()->transform().parent();
    cached_.parent = p ? p->gameObject()->GetComponent<RectTransform>() : nullptr;
    Canvas* c = gameObject()->GetComponent<Canvas>();
    cached_.canvasRoot = c && c->isRootCanvas();
    if (cached_.canvasRoot) {
        cached_.size = CanvasMetrics::Size();
    } else {
        Vector2 parent = cached_.parent ? cached_.parent->size() : Vector2{};
        // With anchors 0 and 1 in a parent 400 wide, a sizeDelta of -20 gives 380. Equal anchors
        // span nothing and leave sizeDelta itself.
        Vector2 s = Mul(anchorMax_ - anchorMin_, parent) + sizeDelta_;
        cached_.size = {std::max(0.0f, s.x), std::max(0.0f, s.y)};
    }
    // The key must be stored before the anchor reference is computed: ComputeAnchorReference calls
    // parentRect, which calls Refresh on this same object and would recurse without end if the key
    // did not match yet.
    cached_.version = version;
    cached_.screenWidth = Screen::width();
    cached_.screenHeight = Screen::height();
    // Last: it reads the parent's rectangle, whose own refresh must not find this one half done.
    cached_.anchorReference = cached_.canvasRoot ? Vector2{} : ComputeAnchorReference();
}

bool RectTransform::IsCanvasRoot() const {
    Refresh();
    return cached_.canvasRoot;
}

RectTransform* RectTransform::parentRect() const {
    Refresh();
    return cached_.parent;
}

Rect RectTransform::ParentLocalRect() const {
    RectTransform* p = parentRect();
    return p ? p->rect() : Rect{};
}

Vector2 RectTransform::size() const {
    Refresh();
    return cached_.size;
}

Rect RectTransform::rect() const {
    Vector2 s = size();
    // A root canvas has its origin at the lower-left corner whatever its pivot, so its children
    // measure from there.
    if (IsCanvasRoot()) return {0, 0, s.x, s.y};
    return {-pivot_.x * s.x, -pivot_.y * s.y, s.x, s.y};
}

// The result is in the parent's own space. A 400 x 200 parent with a centred pivot starts at
// (-200, -100), so anchors both at (0.5, 0) give (0, -100). Anchors apart are blended by this
// pivot.
Vector2 RectTransform::ComputeAnchorReference() const {
    Rect p = ParentLocalRect();
    Vector2 lo = p.min() + Mul(anchorMin_, p.size());
    Vector2 hi = p.min() + Mul(anchorMax_, p.size());
    return lo + Mul(hi - lo, pivot_);
}

void RectTransform::SyncTransform() const {
    Refresh();  // once: what follows reads the kept values
    Transform& t = gameObject()->transform();
    Vector3 lp = t.localPosition();
    if (cached_.canvasRoot) {
        // A root canvas is held at the origin, so an outside move in x or y is undone here instead
        // of being read back. Its z is kept.
        if (lp.x != 0 || lp.y != 0) t.SetLocalPosition({0, 0, lp.z});
        anchoredPosition_ = {};
        writtenLocal_ = {};
        written_ = true;
        return;
    }
    // With a reference of (0, -100) and an anchored position of (0, 40) the Transform gets (0,
    // -60). If a tween then sets (30, -60), the next sync reads back (30, 40). Before the first
    // write there is nothing to compare with, so the anchored position wins.
    const Vector2 ref = cached_.anchorReference;
    // Someone moved the Transform since layout last wrote it (a tween, SetParent keeping the world
    // position): that move is the new anchored position.
    if (written_ && (lp.x != writtenLocal_.x || lp.y != writtenLocal_.y)) anchoredPosition_ = Vector2(lp.x, lp.y) - ref;
    Vector2 want = ref + anchoredPosition_;
    if (want.x != lp.x || want.y != lp.y) t.SetLocalPosition({want.x, want.y, lp.z});
    writtenLocal_ = want;
    written_ = true;
}

Vector2 RectTransform::anchoredPosition() const {
    SyncTransform();
    return anchoredPosition_;
}

RectTransform& RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    // Takes in a pending outside move while the old reference still holds; after the change it
    // would be measured from the new one.
    SyncTransform();
    anchorMin_ = min;
    anchorMax_ = max;
    InvalidateLayout();
    SyncTransform();
    return *this;
}

RectTransform& RectTransform::SetPivot(Vector2 v) {
    SyncTransform();
    pivot_ = v;
    InvalidateLayout();  // this reference point and the children's move with the pivot
    SyncTransform();
    return *this;
}

RectTransform& RectTransform::SetAnchoredPosition(Vector2 v) {
    // Without this sync a pending outside move would be found by the second one and overwrite v.
    // The layout version stays as it is, because no size or reference point depends on the
    // anchored position.
    SyncTransform();
    anchoredPosition_ = v;
    SyncTransform();
    return *this;
}

RectTransform& RectTransform::SetSizeDelta(Vector2 v) {
    SyncTransform();
    sizeDelta_ = v;
    InvalidateLayout();
    SyncTransform();
    return *this;
}

RectTransform& RectTransform::Stretch(float left, float bottom, float right, float top) {
    SyncTransform();
    anchorMin_ = {0, 0};
    anchorMax_ = {1, 1};
    sizeDelta_ = {-(left + right), -(bottom + top)};
    InvalidateLayout();
    // Insets of 10 left and 30 right with pivot 0.5 in a parent spanning -200 to 200 give a width
    // of 360 and an x of 10 - 20 = -10, so the edges land at -190 and 170.
    anchoredPosition_ = {left - pivot_.x * (left + right), bottom - pivot_.y * (bottom + top)};
    SyncTransform();
    return *this;
}

namespace {
// Lays out every RectTransform from the root down to `rt`, so world positions read right.
void SyncChain(const RectTransform* rt) {
    if (!rt) return;
    // Parents go first, so that their Transforms are in place before anything below them is
    // converted to world space.
    SyncChain(rt->parentRect());  // a chain is a few rects deep; asked for every drawn widget
    rt->SyncTransform();
}
}  // namespace

std::array<Vector2, 4> RectTransform::GetWorldCorners() const {
    SyncChain(this);
    Rect r = rect();
    const Transform& t = gameObject()->transform();
    return {Vector2(t.TransformPoint({r.x, r.y, 0})), Vector2(t.TransformPoint({r.x, r.y + r.height, 0})),
            Vector2(t.TransformPoint({r.x + r.width, r.y + r.height, 0})),
            Vector2(t.TransformPoint({r.x + r.width, r.y, 0}))};
}

Rect RectTransform::canvasRect() const {
    auto c = GetWorldCorners();
    Vector2 lo = c[0], hi = c[0];
    // Rotation makes the box larger than the rectangle: a 100 x 100 square turned by 45 degrees
    // gives about 141 x 141.
    for (Vector2 p : c) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    return Rect::MinMax(lo, hi);
}

Vector2 RectTransform::canvasCenter() const {
    SyncChain(this);
    return gameObject()->transform().TransformPoint(rect().center());
}

Vector2 RectTransform::screenCenter() const { return CanvasMetrics::ToScreen(canvasCenter()); }

bool RectTransform::CanvasToLocal(Vector2 canvas, Vector2& local) const {
    SyncChain(this);
    const Transform& t = gameObject()->transform();
    Vector3 s = t.lossyScale();
    // A scale this near zero cannot be inverted, so local is left untouched and callers must check
    // the result first.
    if (std::fabs(s.x) < 1e-6f || std::fabs(s.y) < 1e-6f) return false;
    local = t.InverseTransformPoint(canvas);
    return true;
}

bool RectTransform::ContainsCanvasPoint(Vector2 canvas) const {
    Vector2 local;
    return CanvasToLocal(canvas, local) && rect().Contains(local);
}
