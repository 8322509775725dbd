#include "platform/backends/sdl/sdl_draw.h"

#include <gtest/gtest.h>

#include "platform/app/screen.h"
#include "platform/camera/camera.h"
#include "platform/object/game_object.h"
#include "platform/object/transform.h"
#include "platform/render/renderer.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/canvas_metrics.h"
#include "sdl_test_support.h"
#include "support/engine_fixture.h"
#include "support/placed_sprite.h"

namespace {
// A renderer that replays fixed commands, for frames that need no behaviour of their own.
class Scripted : public Renderer {
public:
    std::function<void(DrawList&)> draw;
    void Draw(DrawList& list) override {
        if (draw) draw(list);
    }
};

Camera* MakeCamera(float size = 5) {
    GameObject* g = GameObject::Create("Main Camera");
    g->SetTag("MainCamera");
    auto* c = g->AddComponent<Camera>();
    c->orthographicSize = size;
    c->backgroundColor = Color::black();
    return c;
}

Scripted* MakeScripted(std::function<void(DrawList&)> draw) {
    auto* s = GameObject::Create("scripted")->AddComponent<Scripted>();
    s->draw = std::move(draw);
    return s;
}

const Color Shirt = Color::Hex(0xF4F4F2), Vest = Color::Hex(0x6B4226);

using SdlDrawFrame = EngineFixture;
}  // namespace

TEST_F(SdlDrawFrame, BattleFrameShowsStreetFighterEnemiesAndText) {
    MakeCamera(5);  // 108 pixels per unit at 1080 lines
    PlaceSprite("street_day", {0, 0}, {10 * 16 / 9.0f, 10}, -10);
    PlaceSprite("fighter", {0, 0}, {4, 4});
    PlaceSprite("enemy_1", {-6, 0}, {4, 4});
    PlaceSprite("enemy_1", {6, 0}, {4, 4}, 0, true);
    MakeScripted([](DrawList& l) {
        l.Begin(DrawSpace::Canvas, 5, 0);
        l.Text("STAGE 7", {960, 900}, 80, Color::white());
    });
    TickFrames(1);
    SdlOffscreen out(1920, 1080);
    ASSERT_TRUE(out.ok());
    out.DrawFrame();

    // The sky at the top, the road at the bottom, both from the background drawing.
    EXPECT_TRUE(Near(out.Pixel(200, 20), Color::Hex(0x7EC8E3), 0.08f));
    EXPECT_TRUE(Near(out.Pixel(200, 1060), Color::Hex(0x495057)));
    // The fighter's white shirt in the middle; the brutes' brown vests on both sides (the right
    // one mirrored), 6 units = 648 pixels from the centre.
    EXPECT_GT(CountNear(out, 940, 530, 990, 570, Shirt), 1500);
    EXPECT_GT(CountNear(out, 290, 550, 340, 600, Vest), 1500);
    EXPECT_GT(CountNear(out, 1580, 550, 1630, 600, Vest), 1500);
    EXPECT_EQ(CountNear(out, 940, 530, 990, 570, Vest), 0);
    // The caption: white glyph pixels around canvas (960, 900), i.e. 180 pixels below the top.
    EXPECT_GT(CountNear(out, 760, 140, 1160, 220, Color::white(), 0.02f), 2000);
    EXPECT_EQ(CountNear(out, 760, 300, 1160, 380, Color::white(), 0.02f), 0);
}

TEST_F(SdlDrawFrame, CameraPositionZoomAndRotationMoveTheWorldButNotTheCanvas) {
    Camera* cam = MakeCamera(5);
    MakeScripted([](DrawList& l) {
        l.Begin(DrawSpace::World, 0, 0);
        l.Circle({0, 0}, 0.5f, Color::red());
        l.Circle({2, 0}, 0.5f, Color::Hex(0x00FF00));
        l.Begin(DrawSpace::Canvas, 0, 0);
        l.Polygon({{0, 0}, {100, 0}, {100, 100}, {0, 100}}, Color::Hex(0x0000FF));
    });
    TickFrames(1);
    SdlOffscreen out(1920, 1080);
    out.DrawFrame();
    EXPECT_TRUE(Near(out.Pixel(960, 540), Color::red()));
    EXPECT_TRUE(Near(out.Pixel(960 + 216, 540), Color::Hex(0x00FF00)));

    // Looking at x = 2 with half the size: the green circle is centred and twice as large.
    cam->transform().SetPosition({2, 0, -10});
    cam->orthographicSize = 2.5f;
    out.DrawFrame();
    EXPECT_TRUE(Near(out.Pixel(960, 540), Color::Hex(0x00FF00)));
    EXPECT_TRUE(Near(out.Pixel(960 + 100, 540), Color::Hex(0x00FF00)));  // radius is now 108 pixels
    EXPECT_TRUE(Near(out.Pixel(960 - 432, 540), Color::red()));
    // A camera turned a quarter to the left sees world +x towards the bottom of the screen.
    cam->transform().SetPosition({0, 0, -10});
    cam->transform().SetEulerZ(90);
    out.DrawFrame();
    EXPECT_TRUE(Near(out.Pixel(960, 540 + 432), Color::Hex(0x00FF00)));
    // The canvas square stays in the bottom-left corner throughout.
    EXPECT_TRUE(Near(out.Pixel(50, 1030), Color::Hex(0x0000FF)));
}

// The world camera keeps its height and the canvas its reference area on every supported shape.
struct AspectCase {
    int w, h;
};
class SdlDrawAspect : public EngineFixture, public ::testing::WithParamInterface<AspectCase> {};

TEST_P(SdlDrawAspect, WorldHeightAndCanvasEdgesAdaptToTheScreen) {
    const auto [w, h] = GetParam();
    Screen::SetSize(w, h);
    MakeCamera(5);
    MakeScripted([](DrawList& l) {
        l.Begin(DrawSpace::World, 0, 0);
        // A bar from the bottom to the top edge of the camera's view, one unit wide.
        l.Polygon({{-0.5f, -5}, {0.5f, -5}, {0.5f, 5}, {-0.5f, 5}}, Color::red());
        l.Begin(DrawSpace::Canvas, 0, 0);
        // A marker on the canvas's right edge, wherever that is on this screen.
        Vector2 size = CanvasMetrics::Size();
        l.Polygon({{size.x - 60, 0}, {size.x, 0}, {size.x, 60}, {size.x - 60, 60}}, Color::Hex(0x0000FF));
    });
    TickFrames(1);
    SdlOffscreen out(w, h);
    out.DrawFrame();
    EXPECT_TRUE(Near(out.Pixel(w / 2, 2), Color::red()));
    EXPECT_TRUE(Near(out.Pixel(w / 2, h - 3), Color::red()));
    const int barPixels = CountNear(out, 0, h / 2, w, h / 2 + 1, Color::red(), 0.3f);
    EXPECT_NEAR(barPixels, h / 10.0, 2.5);  // one unit of ten visible
    EXPECT_TRUE(Near(out.Pixel(w - 3, h - 3), Color::Hex(0x0000FF)));
    EXPECT_FALSE(Near(out.Pixel(w / 2, h - 3), Color::Hex(0x0000FF)));
}

INSTANTIATE_TEST_SUITE_P(Shapes, SdlDrawAspect,
                         ::testing::Values(AspectCase{1024, 768}, AspectCase{1280, 720}, AspectCase{1920, 1080},
                                           AspectCase{2520, 1080}),
                         [](const auto& instance) {
                             return std::to_string(instance.param.w) + "x" + std::to_string(instance.param.h);
                         });

TEST_F(SdlDrawFrame, HigherLayersCoverLowerOnesWhateverTheCreationOrder) {
    MakeCamera(5);
    MakeScripted([](DrawList& l) {
        l.Begin(DrawSpace::World, 3, 0);
        l.Circle({0, 0}, 1, Color::Hex(0x00FF00));
    });
    MakeScripted([](DrawList& l) {
        l.Begin(DrawSpace::World, 1, 0);
        l.Circle({0, 0}, 2, Color::red());
        l.Begin(DrawSpace::Canvas, -100, 0);  // canvas is always above the world
        l.Circle({960, 540}, 20, Color::Hex(0x0000FF));
    });
    TickFrames(1);
    SdlOffscreen out(1920, 1080);
    out.DrawFrame();
    EXPECT_TRUE(Near(out.Pixel(960, 540), Color::Hex(0x0000FF)));
    EXPECT_TRUE(Near(out.Pixel(960 + 60, 540), Color::Hex(0x00FF00)));
    EXPECT_TRUE(Near(out.Pixel(960 + 160, 540), Color::red()));
}

TEST_F(SdlDrawFrame, SpriteFillTintAndMirrorApply) {
    MakeCamera(5);
    MakeScripted([](DrawList& l) {
        l.Begin(DrawSpace::Canvas, 0, 0);
        // Half a bar, from the left.
        l.Sprite("white", Affine2::TRS({400, 900}, 0, {400, 100}), Color::red(), {0.5f, 1});
        // Half-transparent blue over black.
        l.Sprite("white", Affine2::TRS({1400, 900}, 0, {200, 100}), Color(0, 0, 1, 0.5f));
        // A right arrow mirrored reads as a left arrow: compare the two.
        l.Sprite("arrow_right", Affine2::TRS({600, 400}, 0, {-200, 200}), Color::white());
        l.Sprite("arrow_left", Affine2::TRS({1200, 400}, 0, {200, 200}), Color::white());
    });
    TickFrames(1);
    SdlOffscreen out(1920, 1080);
    out.DrawFrame();
    EXPECT_TRUE(Near(out.Pixel(250, 180), Color::red()));
    EXPECT_TRUE(Near(out.Pixel(390, 180), Color::red()));
    EXPECT_TRUE(Near(out.Pixel(410, 180), Color::black()));
    EXPECT_TRUE(Near(out.Pixel(550, 180), Color::black()));
    EXPECT_TRUE(Near(out.Pixel(1400, 180), Color(0, 0, 0.5f), 0.03f));
    int same = 0, total = 0;
    for (int y = 580; y < 780; y += 4)
        for (int x = -96; x < 96; x += 4) {
            ++total;
            if (Near(out.Pixel(600 + x, y), out.Pixel(1200 + x, y), 0.1f)) ++same;
        }
    EXPECT_GT(same, total * 97 / 100);
    EXPECT_GT(CountNear(out, 520, 620, 680, 740, Color::white(), 0.05f), 2000);  // the arrow itself
}

TEST_F(SdlDrawFrame, UnknownDrawingsAreDrawnAsTheirBox) {
    MakeCamera(5);
    MakeScripted([](DrawList& l) {
        l.Begin(DrawSpace::Canvas, 0, 0);
        l.Sprite("no_such_drawing", Affine2::TRS({960, 540}, 0, {100, 100}), Color::Hex(0x00FF00));
    });
    TickFrames(1);
    SdlOffscreen out(1920, 1080);
    out.DrawFrame();
    EXPECT_GT(CountNear(out, 910, 490, 1010, 590, Color::Hex(0x00FF00)), 9000);
}

TEST_F(SdlDrawFrame, TextsAreRenderedOnceAndReusedAcrossFramesAndTints) {
    MakeCamera(5);
    float alpha = 1;
    MakeScripted([&alpha](DrawList& l) {
        l.Begin(DrawSpace::Canvas, 0, 0, alpha);
        l.Text("1,250", {200, 1000}, 48, Color::Hex(0xFFC83D));
        l.Text("two\nlines", {960, 540}, 64, Color::white());
    });
    TickFrames(1);
    SdlOffscreen out(1920, 1080);
    out.DrawFrame();
    EXPECT_EQ(out.draw().stats().textRendered, 3);  // one texture per line
    alpha = 0.5f;                                   // fading changes the tint only
    out.DrawFrame();
    EXPECT_EQ(out.draw().stats().textRendered, 0);
    EXPECT_EQ(out.draw().stats().textCached, 3);
    // The two lines sit above and below the anchor.
    EXPECT_GT(CountNear(out, 860, 480, 1060, 538, Color(0.5f, 0.5f, 0.5f), 0.1f), 100);
    EXPECT_GT(CountNear(out, 860, 542, 1060, 610, Color(0.5f, 0.5f, 0.5f), 0.1f), 100);
}

// Texts that change size every frame make a big new texture each frame. The cache lets go of
// those not drawn this frame once they hold several screens' worth, though far fewer than its
// count limit; texts drawn again later are rendered afresh and come out pixel for pixel the same.
TEST_F(SdlDrawFrame, BigTextsNoLongerDrawnAreLetGoAndComeBackTheSame) {
    MakeCamera(5);
    int phase = 0;
    MakeScripted([&phase](DrawList& l) {
        l.Begin(DrawSpace::Canvas, 0, 0);
        if (phase == 1) {
            l.Text("x", {960, 540}, 40, Color::white());
            return;
        }
        for (int i = 0; i < 24; ++i)
            l.Text("BANNER " + std::to_string(i), {960, 60.0f + 40.0f * i}, 160 + 4 * i,
                   Color(1, 0.2f + 0.03f * i, 0.5f, 0.6f));
    });
    TickFrames(1);
    SdlOffscreen out(1920, 1080);
    const auto pixels = [&out] {
        std::vector<Color> all;
        for (int y = 0; y < 1080; y += 3)
            for (int x = 0; x < 1920; ++x) all.push_back(out.Pixel(x, y));
        return all;
    };
    out.DrawFrame();
    EXPECT_EQ(out.draw().stats().textRendered, 24);
    const std::vector<Color> first = pixels();
    phase = 1;
    out.DrawFrame();
    EXPECT_EQ(out.draw().stats().textCached, 1);  // only what this frame drew is kept
    phase = 0;
    out.DrawFrame();
    EXPECT_EQ(out.draw().stats().textRendered, 24);
    const std::vector<Color> again = pixels();
    ASSERT_EQ(again.size(), first.size());
    size_t differing = 0;
    for (size_t i = 0; i < first.size(); ++i)
        differing += first[i].r != again[i].r || first[i].g != again[i].g || first[i].b != again[i].b;
    EXPECT_EQ(differing, 0u);
    // And a steady frame keeps its texts however big they are.
    out.DrawFrame();
    EXPECT_EQ(out.draw().stats().textRendered, 0);
}

TEST_F(SdlDrawFrame, HugeShapesStillCoverTheScreenAndBrokenOnesAreSkipped) {
    MakeCamera(5);
    MakeScripted([](DrawList& l) {
        l.Begin(DrawSpace::World, 0, 0);
        // A ground plane reaching far past the view on every side.
        l.Polygon({{-1e9f, -1e9f}, {1e9f, -1e9f}, {1e9f, 1e9f}, {-1e9f, 1e9f}}, Color::red());
        l.Polygon({{0, 0}, {std::nanf(""), 1}, {1, 1}}, Color::Hex(0x00FF00));
        l.Text("far away", {1e12f, 0}, 1, Color::white());
        l.Circle({0, 0}, 1e7f, Color::Hex(0x0000FF));
    });
    TickFrames(1);
    SdlOffscreen out(320, 180);
    Screen::SetSize(320, 180);
    out.DrawFrame();
    EXPECT_EQ(CountNear(out, 0, 0, 320, 180, Color::Hex(0x0000FF)), 320 * 180);
}
