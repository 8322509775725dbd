/*
 * Lays the cards out by hand in a row and shifts them by one clamped offset. Dragging changes the
 * offset through ScrollTo, and LateUpdate clamps and lays out again every frame, so added, removed
 * or resized cards fall into place without any notice.
 */
#include "shop/card_scroller.h"

#include <algorithm>
#include <vector>

#include "platform/object/game_object.h"
#include "platform/ui/rect_mask.h"
#include "platform/ui/rect_transform.h"

void CardScroller::Awake() {
    if (!GetComponent<RectMask>()) gameObject()->AddComponent<RectMask>();
    if (content) content->Stretch();
}

float CardScroller::RowWidth() const {
    if (!content) return 0;
    float width = padding;
    for (Transform* t : content->transform().children()) {
        GameObject* g = t->gameObject();
        // Layout skips the same cards; the two must agree, or the drag limit would not match the
        // visible row.
        if (!g->activeSelf() || g->IsDestroying()) continue;
        if (auto* rt = g->GetComponent<RectTransform>()) width += rt->sizeDelta().x + spacing;
    }
    // Each card added a spacing, so the last one is taken back. Three cards 200 wide with the
    // default 24s give 24 + 3 * 224 - 24 + 24 = 696.
    return width - spacing + padding;
}

float CardScroller::Overflow() const {
    auto* view = GetComponent<RectTransform>();
    if (!view) return 0;
    return std::max(0.0f, RowWidth() - view->size().x);
}

void CardScroller::ScrollTo(float offset) {
    // With a row of 696 in a viewport of 500 the offset stays within -196 to 0; a row that fits
    // allows only 0.
    offset_ = std::clamp(offset, -Overflow(), 0.0f);
    Layout();
}

void CardScroller::OnBeginDrag(const PointerEventData&) {}

void CardScroller::OnDrag(const PointerEventData& e) { ScrollTo(offset_ + e.canvasDelta().x); }

void CardScroller::LateUpdate() {
    // Cards come and go (a tab's first frame makes them): keep the offset inside the row.
    offset_ = std::clamp(offset_, -Overflow(), 0.0f);
    Layout();
}

void CardScroller::Layout() {
    if (!content) return;
    float x = padding + offset_;
    for (Transform* t : content->transform().children()) {
        GameObject* g = t->gameObject();
        if (!g->activeSelf() || g->IsDestroying()) continue;
        auto* rt = g->GetComponent<RectTransform>();
        if (!rt) continue;
        const float w = rt->sizeDelta().x;
        // Compared before setting, here and for the position, because this runs every frame and
        // mostly nothing has changed.
        if (rt->anchorMin() != Vector2{0, 0.5f} || rt->anchorMax() != Vector2{0, 0.5f}) rt->SetAnchors({0, 0.5f});
        // Positions are card centres: at offset 0 a first card 200 wide sits at 24 + 100 = 124,
        // the next at 248 + 100 = 348.
        const Vector2 at{x + w / 2, 0};
        if (rt->anchoredPosition() != at) rt->SetAnchoredPosition(at);
        x += w + spacing;
    }
}
