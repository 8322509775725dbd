// `sidestrike --headless --render` with a `screenshot` in its script writes a PNG of the scene,
// without any display.
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "support/process.h"

namespace {
namespace fs = std::filesystem;

// The value for --screen and the size in pixels that the PNG must have.
struct ShotCase {
    std::string screen;  // "" = the headless default
    int w, h;
};
class OffscreenRender : public ::testing::TestWithParam<ShotCase> {};
}  // namespace

// Runs the program as a child process, then loads the PNG it wrote and checks its size and that it
// shows more than a flat fill.
TEST_P(OffscreenRender, ScreenshotCommandWritesThePngOfTheScene) {
    const auto& c = GetParam();
    // The process id and the width make the folder unique; the cases have different widths, so
    // they do not share one.
    const fs::path dir =
        fs::path(::testing::TempDir()) / ("sidestrike-shot-" + std::to_string(getpid()) + "-" + std::to_string(c.w));
    fs::create_directories(dir);
    const std::string shot = (dir / "out.png").string();
    {
        // The inner block closes the stream, which puts the script on disk before the child
        // process opens it.
        std::ofstream script(dir / "script.txt");
        script << "wait 0.5\nscreenshot " << shot << "\n";
    }
    std::vector<std::string> args = {SIDESTRIKE_BINARY,
                                     "--headless",
                                     "--render",
                                     "--script",
                                     (dir / "script.txt").string(),
                                     "--prefs",
                                     (dir / "prefs.json").string()};
    // Left out for the default case, so that the program's own choice of size is what gets tested.
    if (!c.screen.empty()) args.insert(args.end(), {"--screen", c.screen});
    // No display at all: the software renderer needs none.
    ChildProcess game(args, {"DISPLAY=", "SDL_VIDEODRIVER=dummy"}, (dir / "game.log").string());
    ASSERT_EQ(game.Wait(120), 0) << ReadFile((dir / "game.log").string());

    SDL_Surface* png = IMG_Load(shot.c_str());
    ASSERT_NE(png, nullptr) << IMG_GetError();
    EXPECT_EQ(png->w, c.w);
    EXPECT_EQ(png->h, c.h);
    // Converted to 32 bits a pixel whatever format the PNG was loaded in, so that the loop below
    // can read each pixel as one Uint32.
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(png, SDL_PIXELFORMAT_ARGB8888, 0);
    std::set<Uint32> colours;
    // Every seventh pixel both ways is enough to count colours: 275 × 155 = 42625 samples at
    // 1920x1080. The pitch is the length of a row in bytes, hence the division by 4 to step in
    // pixels.
    for (int y = 0; y < rgb->h; y += 7)
        for (int x = 0; x < rgb->w; x += 7)
            colours.insert(static_cast<const Uint32*>(rgb->pixels)[y * rgb->pitch / 4 + x]);
    EXPECT_GT(colours.size(), 8u);  // a scene, not a blank frame
    SDL_FreeSurface(rgb);
    SDL_FreeSurface(png);
    // A failed ASSERT returns before this line, so the folder with game.log and the picture stays
    // behind for a look.
    fs::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(Screens, OffscreenRender,
                         ::testing::Values(ShotCase{"", 1920, 1080}, ShotCase{"1024x768", 1024, 768},
                                           ShotCase{"2520x1080", 2520, 1080}),
                         [](const auto& instance) {
                             // The name is built from the size alone, so two cases of the same
                             // size would clash.
                             return std::to_string(instance.param.w) + "x" + std::to_string(instance.param.h);
                         });

// The same command without --render must end with exit code 1, say what is needed and leave no
// file behind.
TEST(OffscreenRenderCommand, ScreenshotWithoutRenderFailsWithOneClearLine) {
    const fs::path dir = fs::path(::testing::TempDir()) / ("sidestrike-noshot-" + std::to_string(getpid()));
    fs::create_directories(dir);
    {
        std::ofstream script(dir / "script.txt");
        script << "screenshot " << (dir / "out.png").string() << "\n";
    }
    ChildProcess game({SIDESTRIKE_BINARY, "--headless", "--script", (dir / "script.txt").string(), "--prefs",
                       (dir / "prefs.json").string()},
                      {}, (dir / "game.log").string());
    EXPECT_EQ(game.Wait(60), 1);
    // game.log receives the program's output, so the message is looked for there.
    EXPECT_NE(ReadFile((dir / "game.log").string()).find("needs --render"), std::string::npos);
    EXPECT_FALSE(fs::exists(dir / "out.png"));
    fs::remove_all(dir);
}
