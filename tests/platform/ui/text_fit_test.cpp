// A label fits its box: a line wider than the box draws smaller, down to its smallest size; a
// wrapping label breaks at spaces; colour tags draw their colours; and a label stretched with the
// canvas fits at every screen shape from 4:3 to 21:9.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/app/screen.h"
#include "platform/render/renderer.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/text_metrics.h"
#include "support/label_canvas.h"

using TextFit = LabelCanvas;

TEST_F(TextFit, ALineWiderThanItsBoxIsDrawnJustSmallEnoughToFit) {
    const float natural = TextMetrics::LineWidth("ADVENTURE", 60);
    Text* t = Label("ADVENTURE", {natural * 0.8f, 100}, 60);
    const auto texts = Texts();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_NEAR(texts[0].size, 60 * 0.8f, 0.1f);
    EXPECT_LE(TextMetrics::LineWidth("ADVENTURE", texts[0].size), natural * 0.8f + 0.5f);

    // A text that fits keeps its size; one that may not shrink keeps it too.
    t->rectTransform()->SetSizeDelta({natural + 10, 100});
    EXPECT_NEAR(Texts()[0].size, 60, 1e-4f);
    t->rectTransform()->SetSizeDelta({natural * 0.5f, 100});
    t->shrinkToFit = false;
    EXPECT_NEAR(Texts()[0].size, 60, 1e-4f);
}

TEST_F(TextFit, ShrinkingStopsAtTheSmallestSize) {
    Text* t = Label("ENDLESS", {60, 100}, 60);
    t->minFontSize = 40;
    EXPECT_NEAR(Texts()[0].size, 40, 1e-4f);
    EXPECT_NEAR(t->layout().size, 40, 1e-4f);
}

TEST_F(TextFit, AShortBoxShrinksTheTextSoItsLettersStayInside) {
    Text* t = Label("LEVEL", {600, 40}, 60);
    const Rect ink = t->layout().Ink();
    const Rect box = t->rectTransform()->rect();
    EXPECT_LT(t->layout().size, 60);
    EXPECT_GE(ink.y, box.y - 0.5f);
    EXPECT_LE(ink.y + ink.height, box.y + box.height + 0.5f);
}

TEST_F(TextFit, AWrappingTextBreaksAtSpacesIntoLinesThatFitTheBox) {
    const std::string s = "Heavy chops that shake the street.";
    const float width = TextMetrics::LineWidth(s, 30) * 0.6f;
    Text* t = Label(s, {width, 200}, 30);
    t->wrap = true;
    const TextLayout& l = t->layout();
    ASSERT_EQ(l.count, 2u);
    EXPECT_NEAR(l.size, 30, 1e-4f);
    EXPECT_EQ(l.lines[0].text + " " + l.lines[1].text, s);
    for (size_t i = 0; i < l.count; ++i) EXPECT_LE(l.lines[i].width, width + 0.5f) << l.lines[i].text;
    EXPECT_NEAR(l.lines[0].middle - l.lines[1].middle, 30 * t->lineSpacing, 1e-3f);
    const auto texts = Texts();
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_GT(texts[0].points[0].y, texts[1].points[0].y);  // the first line on top

    // Too little height for two lines: smaller, and broken again at the new size.
    t->rectTransform()->SetSizeDelta({width, 40});
    const TextLayout& small = t->layout();
    EXPECT_LT(small.size, 30);
    EXPECT_LE(small.Ink().height, 40.5f);
}

TEST_F(TextFit, ColourTagsDrawTheirColoursInPlaceAndTheRestInTheLabelsColour) {
    Text* t = Label("Beat <color=yellow>5/50</color> and <color=#3A86FF>win</color>", {1400, 100}, 40);
    t->color = Color(0.5f, 0.5f, 0.5f, 0.5f);
    t->alignment = TextAnchor::MiddleLeft;
    const auto texts = Texts();
    ASSERT_EQ(texts.size(), 4u);
    EXPECT_EQ(texts[0].text, "Beat ");
    EXPECT_EQ(texts[1].text, "5/50");
    EXPECT_EQ(texts[2].text, " and ");
    EXPECT_EQ(texts[3].text, "win");
    EXPECT_NEAR(texts[0].color.r, 0.5f, 1e-5f);
    EXPECT_NEAR(texts[1].color.r, 1, 1e-5f);
    EXPECT_GT(texts[1].color.g, 0.9f);
    EXPECT_LT(texts[1].color.b, 0.05f);
    EXPECT_NEAR(texts[1].color.a, 0.5f, 1e-5f);  // the label's fade holds for its colours too
    EXPECT_NEAR(texts[2].color.b, 0.5f, 1e-5f);
    EXPECT_NEAR(texts[3].color.b, 0xFF / 255.0f, 1e-5f);
    EXPECT_NEAR(texts[3].color.r, 0x3A / 255.0f, 1e-5f);
    // Each piece starts where the letters before it end.
    EXPECT_NEAR(texts[1].points[0].x - texts[0].points[0].x, TextMetrics::LineWidth("Beat ", 40), 1e-3f);
    EXPECT_NEAR(texts[3].points[0].x - texts[2].points[0].x, TextMetrics::LineWidth(" and ", 40), 1e-3f);
    EXPECT_EQ(t->plainText(), "Beat 5/50 and win");
}

TEST_F(TextFit, AColourNamedByNoTagKeepsTheColourInForce) {
    Color c;
    EXPECT_TRUE(ParseMarkupColor("yellow", c));
    EXPECT_TRUE(ParseMarkupColor("#FF000080", c));
    EXPECT_NEAR(c.a, 128 / 255.0f, 1e-5f);
    EXPECT_FALSE(ParseMarkupColor("sparkly", c));
    Label("<color=sparkly>x</color>y", {400, 100}, 40);
    const auto texts = Texts();
    ASSERT_EQ(texts.size(), 1u);  // one colour throughout: the label's
    EXPECT_EQ(texts[0].text, "xy");
}

TEST_F(TextFit, ALabelStretchedWithTheCanvasFitsAtEveryShapeFrom4By3To21By9) {
    for (const auto& [w, h] : std::vector<std::pair<int, int>>{{1024, 768}, {1280, 720}, {2340, 1080}, {2520, 1080}}) {
        Screen::SetSize(w, h);
        auto* rt = RectTransform::Create("banner", canvas->rectTransform());
        rt->Stretch(40, 0, 40, 0);
        rt->SetAnchors({0, 0.5f}, {1, 0.5f}).SetSizeDelta({-80, 120});
        auto* t = rt->gameObject()->AddComponent<Text>();
        t->text = "TURN YOUR PHONE SIDEWAYS TO PLAY AND STRIKE";
        t->fontSize = 90;
        const Rect box = rt->rect();
        const Rect ink = t->layout().Ink();
        EXPECT_GE(ink.x, box.x - 0.5f) << w << "x" << h;
        EXPECT_LE(ink.x + ink.width, box.x + box.width + 0.5f) << w << "x" << h;
        Destroy(rt->gameObject());
        TickFrames(1);
    }
}
