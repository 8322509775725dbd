/*
 * Turns drags, button clicks and SetPage calls into one number, the content's offset along the
 * paging axis. A drag writes that offset directly; on release OnEndDrag picks a page from position
 * and speed and hands it to SetPage, which starts an ease that LateUpdate advances. LateUpdate
 * also keeps the buttons wired, applies the starting page once and lays out the pages. Later pages
 * lie at negative offsets when horizontal and at positive ones when vertical, which is why the
 * sign flips throughout.
 */
#include "platform/ui/scroll_view.h"

#include <cmath>

#include "platform/object/game_object.h"
#include "platform/time/time.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_mask.h"
#include "platform/ui/rect_transform.h"

namespace {
// Fast at first and slow at the end: half the time covers 0.875 of the way.
float EaseOutCubic(float t) {
    float u = 1 - t;
    return 1 - u * u * u;
}
constexpr float Rubber = 0.35f;     // share of a drag past the first or last page that moves the content
constexpr double StillAfter = 0.1;  // seconds without movement after which a release is no swipe
}  // namespace

void PagedScrollView::Awake() {
    if (!GetComponent<RectTransform>()) gameObject()->AddComponent<RectTransform>();
    if (!GetComponent<RectMask>()) gameObject()->AddComponent<RectMask>();
}

// The buttons may be assigned after the view is created, so they are (re)wired from LateUpdate.
void PagedScrollView::WireButtons() {
    // Acts only when the assigned button differs from the wired one, so a button isn't subscribed
    // again every frame and a replaced one stops turning pages.
    if (wiredPrevious_.get() != previousButton.get()) {
        if (Button* b = wiredPrevious_.get()) b->onClick.Unsubscribe(this, &PagedScrollView::OnPrevious);
        if (Button* b = previousButton.get()) b->onClick.Subscribe(this, &PagedScrollView::OnPrevious);
        wiredPrevious_ = previousButton.get();
    }
    if (wiredNext_.get() != nextButton.get()) {
        if (Button* b = wiredNext_.get()) b->onClick.Unsubscribe(this, &PagedScrollView::OnNext);
        if (Button* b = nextButton.get()) b->onClick.Subscribe(this, &PagedScrollView::OnNext);
        wiredNext_ = nextButton.get();
    }
}

void PagedScrollView::OnDisable() {
    if (Button* b = wiredPrevious_.get()) b->onClick.Unsubscribe(this, &PagedScrollView::OnPrevious);
    if (Button* b = wiredNext_.get()) b->onClick.Unsubscribe(this, &PagedScrollView::OnNext);
    // Forgetting the buttons makes the next LateUpdate see a difference and subscribe them again.
    wiredPrevious_ = nullptr;
    wiredNext_ = nullptr;
    dragging_ = false;
}

int PagedScrollView::pageCount() const {
    RectTransform* c = content.get();
    if (!c) return 0;
    int n = 0;
    // The same test as in LayoutPages, so that page numbers and positions agree.
    for (Transform* t : c->transform().children())
        if (t->gameObject()->activeSelf() && !t->gameObject()->IsDestroying()) ++n;
    return n;
}

float PagedScrollView::PageStep() const {
    auto* rt = GetComponent<RectTransform>();
    if (!rt) return 0;
    Vector2 s = rt->size();
    return horizontal ? s.x : s.y;
}

void PagedScrollView::LayoutPages() {
    RectTransform* c = content.get();
    if (!c) return;
    // Content covers the view; pages are view-sized and laid out along the axis from it.
    if (c->anchorMin() != Vector2{0, 0} || c->anchorMax() != Vector2{1, 1} || c->sizeDelta() != Vector2{0, 0}) {
        // The anchored position carries the scroll offset, so it is put back after the anchors are
        // reset.
        Vector2 keep = c->anchoredPosition();
        c->SetAnchors({0, 0}, {1, 1}).SetSizeDelta({0, 0}).SetPivot({0.5f, 0.5f}).SetAnchoredPosition(keep);
    }
    float step = PageStep();
    int i = 0;
    for (Transform* t : c->transform().children()) {
        GameObject* g = t->gameObject();
        if (!g->activeSelf() || g->IsDestroying()) continue;
        auto* page = g->GetComponent<RectTransform>();
        if (!page) page = g->AddComponent<RectTransform>();
        // Skipped children don't advance i, so hidden pages leave no gap. With a step of 400 the
        // third page sits at x 800, or at y -800 when vertical.
        Vector2 at = horizontal ? Vector2{i * step, 0} : Vector2{0, -i * step};
        // Setters are called only on a difference, because changing anchors or sizeDelta makes
        // every rectangle's cached layout stale.
        if (page->anchorMin() != Vector2{0, 0} || page->anchorMax() != Vector2{1, 1} ||
            page->sizeDelta() != Vector2{0, 0})
            page->SetAnchors({0, 0}, {1, 1}).SetSizeDelta({0, 0});
        if (page->anchoredPosition() != at) page->SetAnchoredPosition(at);
        ++i;
    }
}

float PagedScrollView::Offset() const {
    RectTransform* c = content.get();
    if (!c) return 0;
    Vector2 p = c->anchoredPosition();
    return horizontal ? p.x : p.y;
}

void PagedScrollView::SetOffset(float offset) {
    RectTransform* c = content.get();
    if (!c) return;
    Vector2 p = c->anchoredPosition();
    (horizontal ? p.x : p.y) = offset;
    c->SetAnchoredPosition(p);
}

float PagedScrollView::scrollPosition() const {
    float step = PageStep();
    // A view without size has no pages to measure in, and the division would fail.
    if (step <= 0) return 0;
    return horizontal ? -Offset() / step : Offset() / step;
}

void PagedScrollView::ChangePage(int page) {
    bool changed = page != page_;
    // Set before the event is raised, so handlers already read the new currentPage.
    page_ = page;
    // Done even when the page stays the same, so the first SetPage puts the indicators right as
    // well.
    UpdateIndicators();
    if (changed) onPageChanged.Raise(page);
}

void PagedScrollView::UpdateIndicators() {
    for (size_t i = 0; i < pageIndicators.size(); ++i)
        if (GameObject* g = pageIndicators[i].get()) g->SetActive(static_cast<int>(i) == page_);
}

void PagedScrollView::SetPage(int page, bool animate) {
    started_ = true;  // an explicit page wins over startingPage
    int count = pageCount();
    // Without pages the index becomes 0, since the clamp would have an upper end of -1.
    page = count > 0 ? Mathf::Clamp(page, 0, count - 1) : 0;
    LayoutPages();
    float step = PageStep();
    // Page 2 with a step of 400 is at offset -800, or 800 when vertical.
    float target = horizontal ? -page * step : page * step;
    dragging_ = false;
    if (animate && snapDuration > 0) {
        snapFrom_ = Offset();
        snapTo_ = target;
        snapElapsed_ = 0;
        // Already at the target means there is nothing to ease.
        snapping_ = snapFrom_ != snapTo_;
        if (!snapping_) SetOffset(target);
    } else {
        snapping_ = false;
        SetOffset(target);
    }
    // Raised when the ease starts, not when it ends, so a listener may find isSnapping still true.
    ChangePage(page);
}

void PagedScrollView::OnBeginDrag(const PointerEventData&) {
    dragging_ = true;
    // Stops a running ease, which LateUpdate would otherwise keep writing over the drag.
    snapping_ = false;
    dragStartOffset_ = Offset();
    dragStartPage_ = page_;
    velocity_ = 0;
    lastDragTime_ = Time::realtimeAsDouble();
}

void PagedScrollView::OnDrag(const PointerEventData& e) {
    if (!dragging_) return;
    // Finger movement in this view's own units (a scaled-down dialog moves its pages less).
    Vector3 scale = transform().lossyScale();
    Vector2 moved = CanvasMetrics::FromScreen(e.position - e.pressPosition);
    // A scale of zero counts as 1 to avoid dividing by it.
    float along = horizontal ? moved.x / (scale.x != 0 ? scale.x : 1) : moved.y / (scale.y != 0 ? scale.y : 1);
    // Counted from the start of the drag each time, so small errors don't add up over many events.
    float raw = dragStartOffset_ + along;
    float step = PageStep();
    int count = std::max(1, pageCount());
    // The offsets of the last and first page: three pages of 400 give -800 to 0, or 0 to 800 when
    // vertical.
    float lo = horizontal ? -(count - 1) * step : 0, hi = horizontal ? 0 : (count - 1) * step;
    // Dragging 100 past the end moves the content only 35.
    if (raw > hi) raw = hi + (raw - hi) * Rubber;
    if (raw < lo) raw = lo + (raw - lo) * Rubber;
    float before = Offset();
    SetOffset(raw);
    double now = Time::realtimeAsDouble();
    float dt = static_cast<float>(now - lastDragTime_);
    // Averages the newest speed with the earlier ones: from rest, two moves at 1000 give 500 and
    // then 750. Events with the same time are left out, as they would divide by zero.
    if (dt > 0) velocity_ = 0.5f * velocity_ + 0.5f * (raw - before) / dt;
    lastDragTime_ = now;
}

void PagedScrollView::OnEndDrag(const PointerEventData&) {
    if (!dragging_) return;
    dragging_ = false;
    // The speed is updated only by OnDrag, so after a pause it would still hold the old value.
    if (Time::realtimeAsDouble() - lastDragTime_ > StillAfter) velocity_ = 0;
    int nearest = static_cast<int>(std::lround(scrollPosition()));
    int target = nearest;
    if (std::fabs(velocity_) >= swipeVelocity) {
        // Content moving left (or up, for vertical pages) brings the next page in.
        int dir = horizontal ? (velocity_ < 0 ? 1 : -1) : (velocity_ > 0 ? 1 : -1);
        // Counted from the page where the drag began, so a swipe from page 1 released nearest to
        // page 2 ends on 2, not 3. If the drag already reached page 3, the max keeps 3.
        int turned = dragStartPage_ + dir;
        target = dir > 0 ? std::max(turned, nearest) : std::min(turned, nearest);
    }
    // SetPage clamps the target, so a swipe before the first page eases back to it.
    SetPage(target, true);
}

void PagedScrollView::LateUpdate() {
    WireButtons();
    if (!started_) {
        started_ = true;
        // Jumps without easing, so the view first appears on its starting page.
        SetPage(startingPage, false);
        return;
    }
    LayoutPages();
    if (snapping_) {
        snapElapsed_ += Time::unscaledDeltaTime();
        float t = Mathf::Clamp01(snapElapsed_ / snapDuration);
        SetOffset(Mathf::LerpUnclamped(snapFrom_, snapTo_, EaseOutCubic(t)));
        if (t >= 1) snapping_ = false;
    } else if (!dragging_) {
        // Stay on the page when the view changes size (a new screen aspect).
        float step = PageStep();
        float target = horizontal ? -page_ * step : page_ * step;
        // Skipped while dragging or easing, as those own the offset then.
        if (Offset() != target) SetOffset(target);
    }
}
