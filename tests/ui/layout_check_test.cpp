// The layout check on a hand-made widget tree: each of its rules fires on the fault it is for, and
// stays quiet where the same widgets are laid out well.
#include "support/layout_check.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/render/particle_system.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_mask.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "support/game_fixture.h"

namespace {
// Each test starts from an empty canvas on a 1920 by 1080 screen. Widgets made later are drawn
// over earlier ones, so the order of the Box, Label and Key calls is part of what a test sets up.
class LayoutCheckRules : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        Screen::SetSize(1920, 1080);
        canvas = Canvas::Create("Canvas")->rectTransform();
    }
    // A widget at canvas point `at` (its centre) of `size`, under `parent` (the canvas by default).
    RectTransform* Box(const std::string& name, Vector2 at, Vector2 size, RectTransform* parent = nullptr) {
        RectTransform* rt = RectTransform::Create(name, parent ? parent : canvas);
        // On the canvas the anchors go to the lower left corner, so `at` counts from there. Under
        // another parent the anchors keep their default and `at` counts from that parent's centre:
        // {300, 200} in a dialog centred on {960, 540} lies at {1260, 740}.
        if (parent)
            rt->SetAnchoredPosition(at);
        else
            rt->SetAnchors({0, 0}).SetAnchoredPosition(at);
        rt->SetSizeDelta(size);
        return rt;
    }
    Text* Label(const std::string& name, const std::string& s, Vector2 at, Vector2 size, float fontSize = 40,
                RectTransform* parent = nullptr) {
        Text* t = Box(name, at, size, parent)->gameObject()->AddComponent<Text>();
        t->text = s;
        t->fontSize = fontSize;
        // Shrinking is off so that the font size a test asks for is the one checked; a test of
        // shrinking turns it back on.
        t->shrinkToFit = false;
        return t;
    }
    Button* Key(const std::string& name, Vector2 at, Vector2 size, RectTransform* parent = nullptr) {
        RectTransform* rt = Box(name, at, size, parent);
        rt->gameObject()->AddComponent<Image>();
        return rt->gameObject()->AddComponent<Button>();
    }
    static std::vector<std::string> Matching(const std::string& start) {
        std::vector<std::string> out;
        // The search may match only at position 0, so `start` has to be the fault's kind. The
        // whole check runs again on each call, so a widget changed between two calls is judged as
        // it is now.
        for (const std::string& f : LayoutCheck::Faults())
            if (f.rfind(start, 0) == 0) out.push_back(f);
        return out;
    }
    static bool Names(const std::vector<std::string>& faults, const std::string& a, const std::string& b = "") {
        // Both parts must occur in the same fault, in either order; two faults naming one part
        // each do not count. An empty `b` asks for `a` alone.
        for (const std::string& f : faults)
            if (f.find(a) != std::string::npos && (b.empty() || f.find(b) != std::string::npos)) return true;
        return false;
    }
    RectTransform* canvas = nullptr;
};
}  // namespace

TEST_F(LayoutCheckRules, ATextWiderThanItsBoxSpillsAndOneThatShrankToFitDoesNot) {
    Text* wide = Label("wide", "ENDLESS MODE", {400, 500}, {200, 60});
    EXPECT_TRUE(Names(Matching("spills:"), "ENDLESS MODE", "passes its box"));
    wide->shrinkToFit = true;
    wide->minFontSize = 10;
    EXPECT_TRUE(Matching("spills:").empty());
    // Shrunk that far it is no longer readable.
    EXPECT_TRUE(Names(Matching("small:"), "ENDLESS MODE"));
}

TEST_F(LayoutCheckRules, ATextPastTheScreensEdgeIsOffScreenEvenInsideItsBox) {
    // The box is centred on x = 30 and is 200 wide, so it runs from -70 to 130. The letters fit
    // the box, which keeps the spill rule quiet, but they start left of x = 0.
    Label("edge", "COINS", {30, 500}, {200, 80});
    EXPECT_TRUE(Names(Matching("off screen:"), "COINS", "left"));
    EXPECT_TRUE(Matching("spills:").empty());
}

TEST_F(LayoutCheckRules, ATextUnderFourteenPixelCapitalsAt720pIsSmall) {
    // Capitals at size 16 come to 7.8 pixels, so at the same ratio size 30 gives about 14.6, just
    // over the limit of fourteen.
    Label("tiny", "IN STOCK", {500, 500}, {300, 60}, 16);
    Label("fine", "LEVEL", {500, 800}, {300, 60}, 30);
    const auto small = Matching("small:");
    ASSERT_EQ(small.size(), 1u) << LayoutCheck::Describe(small);
    EXPECT_TRUE(Names(small, "IN STOCK", "7.8 px"));
}

TEST_F(LayoutCheckRules, OverlappingTextsCountUnlessOneHoldsTheOtherOrAnOpaquePanelHidesTheLower) {
    Label("coinText", "1,250", {600, 500}, {300, 80});
    Label("comboText", "COMBO x2", {650, 510}, {400, 80});
    EXPECT_TRUE(Names(Matching("overlap:"), "COMBO x2", "1,250"));

    // The same letters, one the other's child: a caption and its own label are one widget.
    ResetGame();
    // The reset takes the old widgets away, so the screen and the canvas pointer must be set up
    // again before Box is used.
    Screen::SetSize(1920, 1080);
    canvas = Canvas::Create("Canvas")->rectTransform();
    Text* outer = Label("outer", "1,250", {600, 500}, {300, 80});
    // Counted from the parent's centre at {600, 500}, this is {650, 510}: the place comboText had
    // above, so only the parentage differs.
    Label("inner", "COMBO x2", {50, 10}, {400, 80}, 40, outer->rectTransform());
    EXPECT_TRUE(Matching("overlap:").empty());

    // A card drawn between them hides the lower one where they meet.
    ResetGame();
    Screen::SetSize(1920, 1080);
    canvas = Canvas::Create("Canvas")->rectTransform();
    Label("hudText", "SOULS 3", {600, 500}, {300, 80});
    Box("card", {600, 500}, {900, 600})->gameObject()->AddComponent<Image>();
    Label("title", "PAUSED", {620, 500}, {300, 80});
    EXPECT_TRUE(Matching("overlap:").empty()) << LayoutCheck::Describe(LayoutCheck::Faults());
}

TEST_F(LayoutCheckRules, TwoLiveButtonsOverlappingCount) {
    Key("left", {500, 500}, {200, 100});
    // The keys span x 400 to 600 and 560 to 760. They share a strip 40 wide that reaches neither
    // centre, 500 or 660, so they overlap but neither is covered.
    Key("right", {660, 500}, {200, 100});
    EXPECT_TRUE(Names(Matching("overlap:"), "button Canvas/left", "button Canvas/right"));
    EXPECT_TRUE(Matching("covered:").empty());
}

TEST_F(LayoutCheckRules, AButtonWhoseCentreAnotherWidgetTakesIsCovered) {
    Key("nextButton", {500, 500}, {200, 100});
    // A picture that takes taps over it, drawn later.
    Box("marker", {500, 500}, {60, 60})->gameObject()->AddComponent<Image>();
    EXPECT_TRUE(Names(Matching("covered:"), "nextButton", "marker"));
}

TEST_F(LayoutCheckRules, AModalLayerMakesTheButtonsBelowInertButNoOtherButtonMayStayLiveAboveIt) {
    Key("pauseButton", {500, 500}, {200, 100});
    RectTransform* dialog = Box("giftDialog", {960, 540}, {1920, 1080});
    // The dim picture fills the screen and takes taps, which makes it the modal layer. pauseButton
    // under it is then meant to be out of reach and is not reported as covered, while closeButton
    // is made after it and stays live.
    Box("dim", {0, 0}, {1920, 1080}, dialog)->gameObject()->AddComponent<Image>()->color = Color(0, 0, 0, 0.6f);
    Key("closeButton", {300, 200}, {100, 100}, dialog);
    EXPECT_TRUE(Matching("covered:").empty()) << LayoutCheck::Describe(LayoutCheck::Faults());
    EXPECT_TRUE(Matching("above a modal layer:").empty());

    Key("settingButton", {1800, 100}, {100, 100});  // made after the dialog: drawn over it
    EXPECT_TRUE(Names(Matching("above a modal layer:"), "settingButton", "giftDialog/dim"));
}

TEST_F(LayoutCheckRules, CanvasParticlesDrawnOverAButtonCoverIt) {
    Key("nextButton", {500, 500}, {200, 100});
    RectTransform* at = Box("Par1", {500, 500}, {10, 10});
    auto* ps = at->gameObject()->AddComponent<ParticleSystem>();
    ps->drawSpace = DrawSpace::Canvas;
    // A high order within the same layer puts the particles over the canvas. With no speed they
    // stay on the button's centre, and Emit puts them there without a frame having to run.
    ps->sortingOrder = 1 << 28;
    ps->worldSpace = false;
    ps->startSize = 20;
    ps->endSize = 20;
    ps->startLifetime = 5;
    ps->startSpeed = 0;
    ps->Emit(5);
    EXPECT_TRUE(Names(Matching("covered:"), "nextButton", "particles Canvas/Par1"));
    // Drawn before the canvas, the same particles are behind the button.
    ps->sortingLayer = -1;
    EXPECT_TRUE(Matching("covered:").empty());
}

TEST_F(LayoutCheckRules, APictureDrawnOverATextsLettersCoversIt) {
    Label("mapTitle", "MAP 1", {500, 500}, {300, 80});
    RectTransform* marker = Box("marker", {500, 520}, {50, 50});
    // The picture takes no taps, so this fault rests on what is drawn over the letters and not on
    // what a tap would hit.
    marker->gameObject()->AddComponent<Image>()->raycastTarget = false;
    EXPECT_TRUE(Names(Matching("covered:"), "MAP 1", "picture Canvas/marker"));
    marker->SetAnchoredPosition({500, 600});  // above the letters
    EXPECT_TRUE(Matching("covered:").empty());
}

TEST_F(LayoutCheckRules, ATextScrolledPartlyOutOfItsViewportCountsOnlyWhenTheViewportLeavesTheScreen) {
    RectTransform* view = Box("cards", {960, 540}, {1920, 400});
    view->gameObject()->AddComponent<RectMask>();
    // The text spans 640 to 1280 from the viewport's centre, whose right edge is at 960, so half
    // of it is scrolled out of sight. That alone is no fault.
    Label("description", "Heavy chops that shake the street.", {960, 0}, {640, 80}, 30, view);
    EXPECT_TRUE(LayoutCheck::Faults().empty()) << LayoutCheck::Describe(LayoutCheck::Faults());
    view->SetSizeDelta({2100, 400});  // the viewport itself runs past both edges
    EXPECT_TRUE(Names(Matching("off screen:"), "the viewport of", "Heavy chops"));
}
