// A label's shadow is drawn first, offset down and to the right, and fades and shrinks with it.
#include "platform/ui/text.h"

#include <gtest/gtest.h>

#include "platform/render/renderer.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "support/engine_fixture.h"

namespace {
using TextShadow = EngineFixture;

// The commands handed out point into the list, kept until the next call.
std::vector<DrawCommand> Texts() {
    static DrawList list;
    Renderer::CollectFrame(list);
    std::vector<DrawCommand> out;
    for (const DrawCommand& c : list.commands())
        if (c.kind == DrawCommand::Kind::Text) out.push_back(c);
    return out;
}
}  // namespace

TEST_F(TextShadow, AShadowedLabelDrawsItsShadowUnderItAndTheShadowFollowsItsAlphaAndScale) {
    Canvas* canvas = Canvas::Create("Canvas");
    auto* rt = RectTransform::Create("combo", canvas->rectTransform());
    rt->SetAnchors({0, 0}).SetAnchoredPosition({900, 500}).SetSizeDelta({600, 100});
    auto* text = rt->gameObject()->AddComponent<Text>();
    text->text = "COMBO x2";
    text->fontSize = 60;
    text->color = Color(1, 0.8f, 0.2f, 1);
    ASSERT_EQ(Texts().size(), 1u);  // none unless asked for

    text->shadowColor = Color(0, 0, 0, 0.9f);
    auto t = Texts();
    ASSERT_EQ(t.size(), 2u);
    EXPECT_EQ(t[0].color.r, 0);  // the shadow first, so the letters cover it
    EXPECT_NEAR(t[0].color.a, 0.9f, 1e-5f);
    EXPECT_NEAR(t[0].points[0].x - t[1].points[0].x, text->shadowOffset.x, 1e-3f);
    EXPECT_NEAR(t[0].points[0].y - t[1].points[0].y, text->shadowOffset.y, 1e-3f);

    text->color.a = 0.5f;
    rt->transform().SetLocalScale({0.5f, 0.5f, 1});
    t = Texts();
    ASSERT_EQ(t.size(), 2u);
    EXPECT_NEAR(t[0].color.a, 0.45f, 1e-5f);
    EXPECT_NEAR(t[0].points[0].x - t[1].points[0].x, text->shadowOffset.x * 0.5f, 1e-3f);
    text->color.a = 0;
    EXPECT_TRUE(Texts().empty());
}
