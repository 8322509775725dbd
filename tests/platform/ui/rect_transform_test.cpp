#include <gtest/gtest.h>

#include "platform/app/game_loop.h"
#include "platform/app/screen.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_metrics.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_system.h"
#include "support/engine_fixture.h"

namespace {
using UiLayout = EngineFixture;

// The four values are checked one by one, so a failure names the one that is off. The tolerance of
// 0.01 units leaves room for rounding in scaled and rotated layouts.
void ExpectRect(const Rect& got, const Rect& want) {
    EXPECT_NEAR(got.x, want.x, 0.01f);
    EXPECT_NEAR(got.y, want.y, 0.01f);
    EXPECT_NEAR(got.width, want.width, 0.01f);
    EXPECT_NEAR(got.height, want.height, 0.01f);
}

struct Screenful {
    const char* name;
    int width, height;  // pixels
    Vector2 canvas;     // the canvas those pixels give: the reference grown along one axis
};
// A screen narrower than 16:9 keeps the width of 1920 and grows in height: 1920 * 768 / 1024 =
// 1440. A wider one keeps the height of 1080 and grows in width, to 2560 for 21:9.
const Screenful Screens[] = {
    {"16:9", 1920, 1080, {1920, 1080}},
    {"16:9 small", 1280, 720, {1920, 1080}},
    {"4:3", 1024, 768, {1920, 1440}},
    {"21:9", 2560, 1080, {2560, 1080}},
};
}  // namespace

TEST_F(UiLayout, CanvasIsTheReferenceGrownToTheScreenAspect) {
    for (const auto& s : Screens) {
        SCOPED_TRACE(s.name);
        Screen::SetSize(s.width, s.height);
        Canvas* canvas = Canvas::Create("Canvas");
        ExpectRect(canvas->rectTransform()->canvasRect(), {0, 0, s.canvas.x, s.canvas.y});
        World::Get().Clear();
    }
}

TEST_F(UiLayout, AnchorsAndPivotsPlaceRectanglesOnEveryScreen) {
    for (const auto& s : Screens) {
        SCOPED_TRACE(s.name);
        Screen::SetSize(s.width, s.height);
        float W = s.canvas.x, H = s.canvas.y;
        Canvas* canvas = Canvas::Create("Canvas");
        RectTransform* root = canvas->rectTransform();

        auto* corner = RectTransform::Create("corner", root);
        // With anchor and pivot both at the top right, the position is the gap to that corner. The
        // right edge lies at W - 20 and the left one 200 further in, at W - 220; likewise the
        // bottom is H - 30 - 100.
        corner->SetAnchors({1, 1}).SetPivot({1, 1}).SetAnchoredPosition({-20, -30}).SetSizeDelta({200, 100});
        ExpectRect(corner->canvasRect(), {W - 220, H - 130, 200, 100});

        auto* stretched = RectTransform::Create("stretched", root);
        // The insets go left, bottom, right, top, so the width loses 10 + 30 and the height 20 +
        // 40.
        stretched->Stretch(10, 20, 30, 40);
        ExpectRect(stretched->canvasRect(), {10, 20, W - 40, H - 60});

        auto* centred = RectTransform::Create("centred", root);
        // The anchors are left at their default, the parent's centre. A pivot at the bottom left
        // makes the box grow right and up from there.
        centred->SetPivot({0, 0}).SetSizeDelta({100, 50});
        ExpectRect(centred->canvasRect(), {W / 2, H / 2, 100, 50});

        auto* band = RectTransform::Create("band", root);  // full width, 80 high, at the bottom
        // The size delta is added to the span between the anchors. Across they span the whole
        // parent, so 0 means full width; vertically they coincide, so 80 is the height itself.
        band->SetAnchors({0, 0}, {1, 0}).SetPivot({0.5f, 0}).SetSizeDelta({0, 80}).SetAnchoredPosition({0, 15});
        ExpectRect(band->canvasRect(), {0, 15, W, 80});

        auto* panel = RectTransform::Create("panel", root);
        panel->SetSizeDelta({800, 600});
        auto* child = RectTransform::Create("child", panel);
        child->SetAnchors({0, 1}).SetPivot({0, 1}).SetAnchoredPosition({10, -10}).SetSizeDelta({50, 50});
        // The panel's top left corner is at W / 2 - 400, H / 2 + 300. The child hangs 10 in and 10
        // down from it, and its bottom is 50 lower still.
        ExpectRect(child->canvasRect(), {W / 2 - 400 + 10, H / 2 + 300 - 10 - 50, 50, 50});

        // The Transform sits at the pivot, in canvas units.
        Vector3 p = corner->transform().position();
        EXPECT_NEAR(p.x, W - 20, 0.01f);
        EXPECT_NEAR(p.y, H - 30, 0.01f);
        // And the screen centre is the canvas centre scaled to pixels.
        Vector2 sc = corner->screenCenter();
        float scale = CanvasMetrics::ScaleFactor();
        // The centre of the 200 x 100 corner box is W - 120, H - 80. On the 1280-pixel screen the
        // scale is 2/3, so 1800 units across become 1200 pixels.
        EXPECT_NEAR(sc.x, (W - 120) * scale, 0.01f);
        EXPECT_NEAR(sc.y, (H - 80) * scale, 0.01f);
        World::Get().Clear();
    }
}

TEST_F(UiLayout, EdgeAnchoredWidgetFollowsAScreenResize) {
    Canvas* canvas = Canvas::Create("Canvas");
    auto* right = RectTransform::Create("pauseButton", canvas->rectTransform());
    right->SetAnchors({1, 0.5f}).SetPivot({1, 0.5f}).SetAnchoredPosition({-40, 0}).SetSizeDelta({120, 120});
    GameLoop::Frame(1 / 60.f);
    EXPECT_NEAR(right->canvasRect().x, 1920 - 160, 0.01f);
    Screen::SetSize(2560, 1080);
    GameLoop::Frame(1 / 60.f);
    // The widget itself was not touched: its anchor sits on the right edge, so the wider canvas
    // alone takes x from 1760 to 2400.
    EXPECT_NEAR(right->canvasRect().x, 2560 - 160, 0.01f);
    EXPECT_NEAR(right->transform().position().x, 2560 - 40, 0.01f);
}

TEST_F(UiLayout, MovingTheTransformMovesTheWidget) {
    Canvas* canvas = Canvas::Create("Canvas");
    auto* panel = RectTransform::Create("panel", canvas->rectTransform());
    panel->SetSizeDelta({400, 300});
    auto* label = RectTransform::Create("label", panel);
    label->SetAnchors({1, 1}).SetPivot({1, 1}).SetSizeDelta({100, 40});
    Vector3 before = label->transform().position();

    // What a move tween does: world position (canvas units) of the widget.
    label->transform().SetPosition(before + Vector3{-50, 25, 0});
    EXPECT_NEAR(label->anchoredPosition().x, -50, 0.01f);
    EXPECT_NEAR(label->anchoredPosition().y, 25, 0.01f);
    GameLoop::Frame(1 / 60.f);
    // The panel's right edge is at 960 + 200. The label reaches 100 to the left of it and was
    // moved another 50, which gives 1010.
    EXPECT_NEAR(label->canvasRect().x, 960 + 200 - 100 - 50, 0.01f);

    // And the other way: a new anchored position moves the Transform at once.
    label->SetAnchoredPosition({0, -130});
    EXPECT_NEAR(label->transform().position().y, 540 + 150 - 130, 0.01f);
    // Moving the parent carries the child along.
    panel->transform().SetPosition(panel->transform().position() + Vector3{100, 0, 0});
    // The anchored x was set back to 0 above, so the earlier shift by -50 is gone and only the
    // panel's 100 counts.
    EXPECT_NEAR(label->canvasRect().x, 960 + 100 + 200 - 100, 0.01f);
}

TEST_F(UiLayout, ScaleAndRotationOfParentsApplyToCorners) {
    Canvas* canvas = Canvas::Create("Canvas");
    auto* content = RectTransform::Create("content", canvas->rectTransform());
    content->SetSizeDelta({400, 200});
    auto* button = RectTransform::Create("button", content);
    button->SetAnchors({1, 0.5f}).SetPivot({1, 0.5f}).SetSizeDelta({100, 100});
    content->transform().SetLocalScale({0.5f, 0.5f, 1});
    // The content shrinks around its centre, so its right edge moves in from 1160 to 1060 and the
    // 100-unit button covers 50 units.
    ExpectRect(button->canvasRect(), {960 + 100 - 50, 540 - 25, 50, 50});
    // Both points tell scaled from unscaled layout. Without the parent's scale the button would
    // span 1060 to 1160, taking this point and missing the next.
    EXPECT_FALSE(button->ContainsCanvasPoint({960 + 100 + 10, 540}));
    EXPECT_TRUE(button->ContainsCanvasPoint({960 + 100 - 10, 540}));

    content->transform().SetLocalScale({1, 1, 1});
    content->transform().SetLocalEulerAngles({0, 0, 90});
    // The right edge turned to the top: the button now sits above the centre.
    Rect r = button->canvasRect();
    EXPECT_NEAR(r.center().x, 960, 0.01f);
    EXPECT_NEAR(r.center().y, 540 + 150, 0.01f);

    // A widget scaled to nothing covers no point, not even the one it has shrunk to.
    content->transform().SetLocalScale({0, 0, 1});
    EXPECT_FALSE(button->ContainsCanvasPoint({960, 540}));
}

TEST_F(UiLayout, ReparentingKeepsTheWorldPositionUnlessAskedNotTo) {
    Canvas* canvas = Canvas::Create("Canvas");
    auto* a = RectTransform::Create("a", canvas->rectTransform());
    a->SetAnchors({0, 0}).SetPivot({0, 0}).SetSizeDelta({500, 500});
    auto* b = RectTransform::Create("b", canvas->rectTransform());
    b->SetAnchors({1, 1}).SetPivot({1, 1}).SetSizeDelta({500, 500});
    auto* item = RectTransform::Create("item", a);
    item->SetSizeDelta({10, 10});
    Vector2 at = item->canvasCenter();
    // By default the world position is kept, so the item stays where it was although its new
    // parent lies in the opposite corner.
    item->transform().SetParent(&b->transform());
    EXPECT_NEAR(item->canvasCenter().x, at.x, 0.01f);
    EXPECT_NEAR(item->canvasCenter().y, at.y, 0.01f);

    auto* other = RectTransform::Create("other", a);
    other->SetSizeDelta({10, 10});
    // With false the anchored position is kept instead. It is zero at centred anchors, so the
    // widget lands in the middle of b.
    other->transform().SetParent(&b->transform(), false);
    EXPECT_NEAR(other->canvasCenter().x, 1920 - 250, 0.01f);
    EXPECT_NEAR(other->canvasCenter().y, 1080 - 250, 0.01f);
}

// Sizes are kept between reads: every change a size is worked out from must show at the next read,
// however often it was read before.
TEST_F(UiLayout, AKeptSizeFollowsEveryChangeItDependsOn) {
    auto near = [](Vector2 got, Vector2 want) {
        EXPECT_NEAR(got.x, want.x, 0.01f);
        EXPECT_NEAR(got.y, want.y, 0.01f);
    };
    Screen::SetSize(1920, 1080);
    Canvas* canvas = Canvas::Create("C");
    RectTransform* a = RectTransform::Create("a", canvas->rectTransform());
    a->SetSizeDelta({400, 200});
    RectTransform* b = RectTransform::Create("b", canvas->rectTransform());
    b->SetSizeDelta({800, 600});
    RectTransform* child = RectTransform::Create("child", a);
    child->Stretch(10, 10, 10, 10);
    // This first read matters: it gives the child a kept size that the changes below must make
    // outdated. 400 x 200 less 10 on each side is 380 x 180.
    ASSERT_EQ(child->size(), Vector2(380, 180));

    a->SetSizeDelta({500, 300});  // the parent's size
    near(child->size(), Vector2(480, 280));
    child->transform().SetParent(&b->transform(), false);  // another parent
    near(child->size(), Vector2(780, 580));
    b->SetAnchors({0, 0}, {1, 1});  // the parent's anchors, so the canvas's size now counts
    b->SetSizeDelta({0, 0});
    // With anchors over the whole canvas and no delta, b is 1920 x 1080, and the child's insets
    // take 20 off each axis.
    near(child->size(), Vector2(1900, 1060));
    Screen::SetSize(1024, 768);  // a taller canvas (1920x1440)
    near(child->size(), Vector2(1900, 1420));
    // A rectangle that gains a canvas of its own becomes a root: the whole canvas.
    RectTransform* loose = RectTransform::Create("loose");
    loose->SetSizeDelta({50, 50});
    ASSERT_EQ(loose->size(), Vector2(50, 50));
    // Here the change is an added component, not a size, an anchor or a parent, and the size read
    // just before must give way all the same.
    loose->gameObject()->AddComponent<Canvas>();
    near(loose->size(), Vector2(1920, 1440));
}

// The anchors' reference point is kept too: a pivot, anchors or a parent's size changed after many
// layouts still moves the rectangle at the next read.
TEST_F(UiLayout, AKeptPlaceFollowsPivotsAnchorsAndTheParent) {
    Screen::SetSize(1920, 1080);
    Canvas* canvas = Canvas::Create("C");
    RectTransform* panel = RectTransform::Create("panel", canvas->rectTransform());
    panel->SetSizeDelta({400, 200});  // centred: 760..1160 x 440..640
    RectTransform* corner = RectTransform::Create("corner", panel);
    corner->SetAnchors({1, 1}).SetSizeDelta({20, 20});
    for (int i = 0; i < 3; ++i) World::Get().Tick(1 / 60.0f);
    ExpectRect(corner->canvasRect(), {1150, 630, 20, 20});

    panel->SetPivot({0, 0});  // the panel now starts at the canvas centre
    ExpectRect(corner->canvasRect(), {1350, 730, 20, 20});
    corner->SetPivot({1, 1});  // the corner's own pivot
    ExpectRect(corner->canvasRect(), {1340, 720, 20, 20});
    corner->SetAnchors({0, 0});  // the panel's other corner
    ExpectRect(corner->canvasRect(), {940, 520, 20, 20});
    panel->SetSizeDelta({200, 100});  // the panel's size does not move its lower left corner
    ExpectRect(corner->canvasRect(), {940, 520, 20, 20});
    corner->SetAnchors({1, 1});
    ExpectRect(corner->canvasRect(), {1140, 620, 20, 20});
    World::Get().Tick(1 / 60.0f);
    ExpectRect(corner->canvasRect(), {1140, 620, 20, 20});
}
