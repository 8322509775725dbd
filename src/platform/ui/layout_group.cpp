/*
 * Places the active children of an object relative to its top left corner. Layout() collects them,
 * finds the left start from the block's width, then walks them with a running offset for rows and
 * columns or by index for grids. Values are compared before they are set, so repeated runs over a
 * settled layout call no setters.
 */
#include "platform/ui/layout_group.h"

#include <algorithm>
#include <vector>

#include "platform/object/game_object.h"
#include "platform/ui/rect_transform.h"

void LayoutGroup::Layout() {
    auto* self = GetComponent<RectTransform>();
    if (!self) return;
    std::vector<RectTransform*> items;
    for (Transform* t : transform().children()) {
        GameObject* g = t->gameObject();
        if (!g->activeSelf() || g->IsDestroying()) continue;
        if (auto* rt = g->GetComponent<RectTransform>()) items.push_back(rt);
    }
    // This also keeps size() - 1 below from wrapping around.
    if (items.empty()) return;
    float width = self->size().x;
    // At least one, since the grid divides by it.
    int cols = std::max(1, columns);

    // The block's width decides where a centred layout starts.
    float block = 0;
    if (kind == Kind::Horizontal) {
        for (RectTransform* rt : items) block += rt->size().x;
        block += spacing * static_cast<float>(items.size() - 1);
    } else if (kind == Kind::Grid) {
        // A grid with fewer items than columns is centred by its real width: three 180 cells with
        // spacing 16 take 572, so they start at 214 in a width of 1000.
        int n = std::min(cols, static_cast<int>(items.size()));
        block = n * cellSize.x + (n - 1) * spacing;
    }
    float left = centre && kind != Kind::Vertical ? (width - block) * 0.5f : paddingLeft;

    float x = left, y = -paddingTop;
    for (size_t i = 0; i < items.size(); ++i) {
        RectTransform* rt = items[i];
        // Every child hangs from the top left corner by its own top left corner.
        if (rt->anchorMin() != Vector2{0, 1} || rt->anchorMax() != Vector2{0, 1} || rt->pivot() != Vector2{0, 1})
            rt->SetAnchors({0, 1}).SetPivot({0, 1});
        Vector2 at;
        switch (kind) {
            case Kind::Horizontal:
                at = {x, y};
                x += rt->size().x + spacing;
                break;
            case Kind::Vertical:
                at = {x, y};
                y -= rt->size().y + spacing;
                break;
            case Kind::Grid: {
                // With 5 columns, index 7 lands in column 2, row 1.
                int col = static_cast<int>(i) % cols, row = static_cast<int>(i) / cols;
                if (rt->sizeDelta() != cellSize) rt->SetSizeDelta(cellSize);
                at = {left + col * (cellSize.x + spacing), -paddingTop - row * (cellSize.y + spacing)};
                break;
            }
        }
        if (rt->anchoredPosition() != at) rt->SetAnchoredPosition(at);
    }
}
