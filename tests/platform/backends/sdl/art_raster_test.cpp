#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "platform/app/screen.h"
#include "platform/camera/camera.h"
#include "platform/object/game_object.h"
#include "platform/render/art/art_library.h"
#include "platform/render/renderer.h"
#include "sdl_test_support.h"
#include "support/engine_fixture.h"

namespace {
class OneDrawing : public Renderer {
public:
    std::string name;
    void Draw(DrawList& list) override {
        list.Begin(DrawSpace::Canvas, 0, 0);
        list.Sprite(name, Affine2::TRS({256, 256}, 0, {256, 256}), Color::white());
    }
};
using ArtRaster = EngineFixture;
}  // namespace

// Drawn into a 256-pixel box on grey: something shows inside the box and nothing outside it (two
// pixels of soft edge allowed).
TEST_F(ArtRaster, EveryDrawingPaintsInsideItsBoxOnly) {
    Screen::SetSize(1920, 1080);  // the reference canvas: canvas units are pixels
    auto* cam = GameObject::Create("Main Camera")->AddComponent<Camera>();
    cam->backgroundColor = Color(0.5f, 0.5f, 0.5f);  // black and white drawings both show
    auto* d = GameObject::Create("drawing")->AddComponent<OneDrawing>();
    TickFrames(1);
    SdlOffscreen out(1920, 1080);
    ASSERT_TRUE(out.ok());
    ASSERT_FALSE(ArtLibrary::Names().empty());
    for (const std::string& name : ArtLibrary::Names()) {
        d->name = name;
        out.DrawFrame();
        // Canvas y grows upwards: the box spans rows 1080-384 .. 1080-128.
        const int x0 = 128, x1 = 384, y0 = 1080 - 384, y1 = 1080 - 128;
        int inside = 0, outside = 0;
        for (int y = y0 - 12; y < y1 + 12; ++y)
            for (int x = x0 - 12; x < x1 + 12; ++x) {
                bool lit = !Near(out.Pixel(x, y), Color(0.5f, 0.5f, 0.5f), 0.01f);
                bool in = x >= x0 - 2 && x < x1 + 2 && y >= y0 - 2 && y < y1 + 2;
                if (lit) (in ? inside : outside)++;
            }
        EXPECT_GT(inside, 200) << name << " draws (almost) nothing";
        EXPECT_EQ(outside, 0) << name << " draws outside its box";
    }
}

// The list that other engineers read is the library itself: every name under "Names" in the README
// exists, and every drawing is listed there.
TEST(ArtLibraryReadme, ListsExactlyTheDrawingsOfTheLibrary) {
    std::ifstream f(std::string(SIDESTRIKE_SOURCE_DIR) + "/src/art/README.md");
    ASSERT_TRUE(f.good());
    std::stringstream text;
    text << f.rdbuf();
    std::set<std::string> listed;
    const std::string all = text.str();
    const std::string s = all.substr(std::min(all.size(), all.find("## Names")));
    std::regex code("`([a-z0-9_A-Z]+)`");
    for (auto it = std::sregex_iterator(s.begin(), s.end(), code); it != std::sregex_iterator(); ++it)
        listed.insert((*it)[1]);
    for (const std::string& name : ArtLibrary::Names())
        EXPECT_TRUE(listed.count(name)) << name << " is not in the README";
    for (const std::string& name : listed)
        EXPECT_NE(ArtLibrary::Find(name), nullptr) << name << " is in the README but not in the library";
}
