// A mask hides what lies wholly outside it: a panel slid just out of its slot, touching the slot's
// edge, is not drawn; one reaching a little way in is drawn whole.
#include "platform/ui/ui_tree.h"

#include <gtest/gtest.h>

#include "platform/render/renderer.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_mask.h"
#include "platform/ui/rect_transform.h"
#include "support/engine_fixture.h"

namespace {
using UiMasks = EngineFixture;

int CanvasImages() {
    DrawList list;
    Renderer::CollectFrame(list);
    int n = 0;
    for (const DrawCommand& c : list.commands()) n += c.space == DrawSpace::Canvas;
    return n;
}
}  // namespace

TEST_F(UiMasks, APanelTouchingItsSlotFromOutsideIsNotDrawnButOneReachingInIs) {
    Canvas* canvas = Canvas::Create("Canvas");
    auto* slot = RectTransform::Create("slot", canvas->rectTransform());
    slot->SetAnchors({0, 0}).SetAnchoredPosition({500, 500}).SetSizeDelta({100, 200});
    slot->gameObject()->AddComponent<RectMask>();
    auto* body = RectTransform::Create("body", slot);
    body->Stretch();
    body->gameObject()->AddComponent<Image>()->cornerRadius = 0;
    EXPECT_EQ(CanvasImages(), 1);
    struct Case {
        float down;  // canvas units the body slid down
        int drawn;
    };
    for (const Case c : {Case{200, 0}, Case{200.2f, 0}, Case{199.8f, 0}, Case{190, 1}, Case{300, 0}, Case{0, 1}}) {
        SCOPED_TRACE(c.down);
        body->transform().SetLocalPosition({0, -c.down, 0});
        EXPECT_EQ(CanvasImages(), c.drawn);
    }
}
