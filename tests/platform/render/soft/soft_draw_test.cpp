// The soft renderer on its own, as a back end without SDL uses it: texts come from whatever ink it
// is given and are blended by their coverage, and a frame comes out in the same colours whichever
// byte layout the picture has, with every written pixel's opaque bits set.
#include "platform/render/soft/soft_draw.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <random>
#include <vector>

#include "platform/app/screen.h"
#include "platform/camera/camera.h"
#include "platform/object/game_object.h"
#include "platform/render/draw_list.h"
#include "platform/render/soft/soft_test_picture.h"
#include "platform/render/test_drawings.h"
#include "support/engine_fixture.h"
#include "support/placed_sprite.h"

namespace {
using SoftDrawText = EngineFixture;
using SoftDrawLayout = EngineFixture;
using SoftDrawRetarget = EngineFixture;

// Every text is a box `px` high and 30 pixels wide in three stripes of ten columns: full
// coverage, half coverage and none.
class StripeInk : public TextInk {
public:
    explicit StripeInk(int most) : most_(most) {}
    bool Render(const std::string&, int px, TextImage& out) override {
        out.width = 30;
        out.height = px;
        out.alpha.resize(static_cast<size_t>(out.width * out.height));
        for (int y = 0; y < px; ++y)
            for (int x = 0; x < 30; ++x) out.alpha[static_cast<size_t>(y * 30 + x)] = x < 10 ? 255 : x < 20 ? 128 : 0;
        return true;
    }
    int LineSkip(int px) override { return px; }
    int MaxPixels() const override { return most_; }

private:
    int most_;
};

// The layout the web's canvas takes: red, green, blue and alpha bytes in that order in memory.
PixelImage Rgba(PixelImage image) {
    image.rShift = 0;
    image.gShift = 8;
    image.bShift = 16;
    image.opaque = 0xff000000;
    return image;
}

struct Rgb {
    int r, g, b;
};
Rgb ColourAt(const SoftTestPicture& p, int x, int y) {
    const std::uint32_t v = p.At(x, y);
    return {int(v >> p.image.rShift & 0xff), int(v >> p.image.gShift & 0xff), int(v >> p.image.bShift & 0xff)};
}

void MainCamera(Color background) {
    GameObject* camObject = GameObject::Create("Main Camera");
    camObject->SetTag("MainCamera");
    auto* camera = camObject->AddComponent<Camera>();
    camera->orthographicSize = 10;
    camera->backgroundColor = background;
}
// A night street with a figure among others and their shadows, under haze.
void Street() {
    const float h = 20, w = h * 16 / 9.0f;
    PlaceSprite(TestDrawings::Backdrop, {0, 0}, {w, h}, -20);
    for (int i = 0; i < 12; ++i) {
        const float side = i % 2 ? 1.0f : -1.0f, x = side * (2.5f + 0.7f * static_cast<float>(i / 2));
        PlaceSprite(TestDrawings::Shadow, {x, -3.8f}, {2.5f, 0.6f}, -1);
        PlaceSprite(TestDrawings::Figure, {x, -2}, {4, 4}, 0, side > 0,
                    Color(1, 1 - 0.2f * static_cast<float>(i % 3), 1, 1));
    }
    PlaceSprite(TestDrawings::Figure, {0, -2}, {4, 4}, 0);
    PlaceSprite(TestDrawings::Haze, {0, -3}, {55, 15}, 5)->color = Color(1, 1, 1, 0.55f);
}

int Differing(const SoftTestPicture& a, const SoftTestPicture& b) {
    int n = 0;
    for (size_t i = 0; i < a.store.size(); ++i) n += a.store[i] != b.store[i];
    return n;
}
}  // namespace

TEST_F(SoftDrawText, TextsAreTheInksCoverageInTheTextColourOverTheFrameWithOpaqueBitsEverywhere) {
    struct Case {
        const char* name;
        int most;   // the ink's largest size
        int scale;  // how much the text is scaled up from it
    };
    const std::vector<Case> cases = {{"at its own size", 256, 1}, {"scaled up from the ink's largest", 10, 2}};
    for (const Case& c : cases) {
        ResetEngine();
        Screen::SetSize(640, 360);
        MainCamera(Color(10 / 255.0f, 20 / 255.0f, 30 / 255.0f, 1));
        TickFrames(1);
        std::mt19937 rng(5);
        SoftTestPicture picture(640, 360, rng);
        for (std::uint32_t& p : picture.store) p &= 0x00ffffff;  // nothing opaque before the frame
        picture.image = Rgba(picture.image);
        SoftDraw draw(picture.image, std::make_unique<StripeInk>(c.most));
        draw.DrawFrame();
        // The canvas is a third of the picture's size: a text 60 high there is 20 pixels here, its
        // anchor (left, middle of the line) at pixel (100, 180).
        DrawList list;
        list.Begin(DrawSpace::Canvas, 0, 0);
        list.Text("HUD", {300, 540}, 60, Color(1, 0.5f, 0, 1), -1);
        draw.DrawCommands(list, Camera::main());
        EXPECT_EQ(draw.stats().textRendered, 1) << c.name;
        const int stripe = 10 * c.scale, top = 170, bottom = 190;
        int notOpaque = 0, wrong = 0;
        for (int y = 0; y < 360; ++y)
            for (int x = 0; x < 640; ++x) {
                notOpaque += (picture.At(x, y) & 0xff000000) != 0xff000000;
                const Rgb got = ColourAt(picture, x, y);
                const bool inside = y >= top && y < bottom && x >= 100 && x < 100 + 3 * stripe;
                const int column = inside ? (x - 100) / stripe : 2;
                if (column == 0)  // full coverage: the text colour itself
                    wrong += got.r != 255 || got.g != 128 || got.b != 0;
                else if (column == 1)  // half: halfway between the text and the background
                    wrong += std::abs(got.r - 133) > 1 || std::abs(got.g - 74) > 1 || std::abs(got.b - 15) > 1;
                else  // none, or outside the text: the background
                    wrong += got.r != 10 || got.g != 20 || got.b != 30;
            }
        EXPECT_EQ(notOpaque, 0) << c.name;
        EXPECT_EQ(wrong, 0) << c.name;
    }
}

TEST_F(SoftDrawLayout, AFrameHasTheSameColoursInEveryByteLayout) {
    Screen::SetSize(480, 270);
    MainCamera(Color(0.2f, 0.3f, 0.5f, 1));
    Street();
    TickFrames(1);
    // Over the frame: translucent shapes, a hairline and texts, so blends of every kind are made.
    DrawList over;
    over.Begin(DrawSpace::Canvas, 0, 0);
    over.Polygon({{100, 100}, {900, 180}, {600, 700}}, Color(0.9f, 0.1f, 0.4f, 0.6f));
    over.Circle({1400, 500}, 230, Color(0.1f, 0.8f, 0.3f, 0.35f));
    over.Line({50, 1000}, {1800, 60}, 0.4f, Color(1, 1, 0.2f, 1));
    over.Text("Wave 12", {960, 900}, 72, Color(0.3f, 0.9f, 1, 0.8f));

    struct Layout {
        const char* name;
        int r, g, b;
        std::uint32_t opaque;
    };
    const std::vector<Layout> layouts = {
        {"x r g b", 16, 8, 0, 0},
        {"r g b a bytes", 0, 8, 16, 0xff000000},
        {"a b g r", 24, 16, 8, 0xff},
    };
    std::vector<std::unique_ptr<SoftTestPicture>> pictures;
    for (const Layout& l : layouts) {
        pictures.push_back(std::make_unique<SoftTestPicture>(480, 270));
        PixelImage& image = pictures.back()->image;
        image.rShift = l.r;
        image.gShift = l.g;
        image.bShift = l.b;
        image.opaque = l.opaque;
        SoftDraw draw(image, std::make_unique<StripeInk>(256));
        draw.DrawFrame();
        ASSERT_GT(draw.stats().shapes, 100) << l.name;
        draw.DrawCommands(over, Camera::main());
    }
    const SoftTestPicture& first = *pictures[0];
    int background = 0;
    for (int y = 0; y < 270; ++y)
        for (int x = 0; x < 480; ++x) {
            const Rgb a = ColourAt(first, x, y);
            background += a.r == 51 && a.g == 77 && a.b == 128;
        }
    EXPECT_LT(background, 480 * 270 / 2) << "the frame must be mostly drawn over, or little is compared";
    for (size_t k = 1; k < layouts.size(); ++k) {
        int differing = 0, notOpaque = 0;
        for (int y = 0; y < 270; ++y)
            for (int x = 0; x < 480; ++x) {
                const Rgb a = ColourAt(first, x, y), b = ColourAt(*pictures[k], x, y);
                differing += a.r != b.r || a.g != b.g || a.b != b.b;
                notOpaque += (pictures[k]->At(x, y) & layouts[k].opaque) != layouts[k].opaque;
            }
        EXPECT_EQ(differing, 0) << layouts[k].name;
        EXPECT_EQ(notOpaque, 0) << layouts[k].name;
    }
}

// A canvas that is resized mid-game hands the renderer a new picture: what it kept of the old one
// (the street drawn once and copied from then on) must not leak into the new one, of either size.
TEST_F(SoftDrawRetarget, ADrawerGivenANewPictureDrawsItAsAFreshOneWould) {
    Screen::SetSize(480, 270);
    MainCamera(Color(0.2f, 0.3f, 0.5f, 1));
    Street();
    SoftTestPicture first(480, 270), wider(560, 270), same(480, 270);
    SoftDraw draw(first.image, std::make_unique<StripeInk>(256));
    for (SoftTestPicture* next : {&wider, &same}) {
        for (int frame = 0; frame < 3; ++frame) {  // steady frames: the street is kept
            TickFrames(1);
            draw.DrawFrame();
        }
        draw.Retarget(next->image);
        TickFrames(1);
        draw.DrawFrame();
        SoftTestPicture fresh(next->image.width, next->image.height);
        SoftDraw reference(fresh.image, std::make_unique<StripeInk>(256));
        reference.SetReferencePath(true);
        reference.DrawFrame();
        EXPECT_EQ(Differing(*next, fresh), 0) << next->image.width;
        EXPECT_EQ(draw.target().pixels, next->store.data());
    }
}
