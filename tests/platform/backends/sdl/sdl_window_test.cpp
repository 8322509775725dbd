// The window as the game's presenter, on a virtual X display. SDL's X11 and GL libraries leak at
// exit, so the window is opened in a child copy of this test program with leak checks off (as the
// windowed game test does); the parent starts the display and the child and reads its verdict.
#include "platform/backends/sdl/sdl_window.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "platform/app/game_loop.h"
#include "platform/app/screen.h"
#include "platform/backends/sdl/sdl_draw.h"
#include "platform/camera/camera.h"
#include "platform/object/game_object.h"
#include "platform/services/screen_capture.h"
#include "sdl_test_support.h"
#include "support/engine_fixture.h"
#include "support/process.h"

namespace {
namespace fs = std::filesystem;

constexpr const char* ChildMark = "SIDESTRIKE_WINDOW_TEST_CHILD";

// The checks themselves, run in the child on the virtual display.
void CaptureFromAWindow() {
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
    SDL_Window* window = SDL_CreateWindow("capture", 0, 0, 640, 360, SDL_WINDOW_SHOWN);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    ASSERT_NE(renderer, nullptr) << SDL_GetError();
    auto* cam = GameObject::Create("Main Camera")->AddComponent<Camera>();
    cam->backgroundColor = Color::Hex(0x336699);
    {
        SdlWindow w(window, renderer);
        GameLoop::SetPresenter(&w);
        EXPECT_EQ(Screen::width(), 640);
        EXPECT_EQ(Screen::height(), 360);
        EXPECT_FALSE(ScreenCapture::isAvailable());  // booting: nothing draws into the window yet

        SdlDraw draw(renderer);
        w.SetDraw(&draw);
        ASSERT_TRUE(ScreenCapture::isAvailable());
        GameLoop::Frame(1 / 60.f);
        EXPECT_TRUE(w.shown());
        const fs::path file = fs::path(::testing::TempDir()) / ("window-" + std::to_string(getpid()) + ".png");
        ASSERT_EQ(ScreenCapture::SaveTo(file.string()), "");
        int pw = 0, ph = 0;
        EXPECT_EQ(CornerOf(file, &pw, &ph), 0x336699u);
        EXPECT_EQ(pw, 640);
        EXPECT_EQ(ph, 360);

        // Minimised, frames are not drawn, but a capture still shows the state of now.
        w.SetMinimised(true);
        cam->backgroundColor = Color::Hex(0x993366);
        GameLoop::Frame(1 / 60.f);
        ASSERT_EQ(ScreenCapture::SaveTo(file.string()), "");
        EXPECT_EQ(CornerOf(file), 0x993366u);
        fs::remove(file);

        auto bytes = ScreenCapture::CapturePng();
        ASSERT_GT(bytes.size(), 8u);
        EXPECT_EQ(bytes[1], 'P');  // the PNG signature
        GameLoop::SetPresenter(nullptr);
        w.SetDraw(nullptr);
    }
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
}

// Without a renderer (no GPU): our rasteriser's frames reach the window through its surface, sized
// as the drawn area, shown each frame and captured from the same pixels.
void DrawThroughTheWindowSurface() {
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_Window* window = SDL_CreateWindow("surface", 0, 0, 640, 360, SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    auto* cam = GameObject::Create("Main Camera")->AddComponent<Camera>();
    cam->backgroundColor = Color::Hex(0x225544);
    {
        SdlWindow w(window);
        EXPECT_TRUE(w.usesSurface());
        GameLoop::SetPresenter(&w);
        EXPECT_EQ(Screen::width(), 640);
        EXPECT_FALSE(ScreenCapture::isAvailable());  // booting
        w.DrawOwnFrames(true);
        ASSERT_TRUE(ScreenCapture::isAvailable());
        GameLoop::Frame(1 / 60.f);
        EXPECT_TRUE(w.shown());
        SDL_Surface* screen = SDL_GetWindowSurface(window);
        ASSERT_NE(screen, nullptr);
        Uint8 r = 0, g = 0, b = 0;
        SDL_GetRGB(static_cast<const Uint32*>(screen->pixels)[0], screen->format, &r, &g, &b);
        EXPECT_EQ((unsigned(r) << 16) | (unsigned(g) << 8) | b, 0x225544u);  // what was shown

        const fs::path file = fs::path(::testing::TempDir()) / ("surface-" + std::to_string(getpid()) + ".png");
        cam->backgroundColor = Color::Hex(0x884422);
        ASSERT_EQ(ScreenCapture::SaveTo(file.string()), "");
        int pw = 0, ph = 0;
        EXPECT_EQ(CornerOf(file, &pw, &ph), 0x884422u);  // the state of now
        EXPECT_EQ(pw, 640);
        EXPECT_EQ(ph, 360);
        fs::remove(file);
        GameLoop::SetPresenter(nullptr);
        w.DrawOwnFrames(false);
        EXPECT_FALSE(w.CanCapture());
    }
    SDL_DestroyWindow(window);
    SDL_Quit();
}

using SdlWindowPresenter = EngineFixture;

// Runs the current test again in a child on a virtual display, where its checks run.
void InChildOnAVirtualDisplay() {
    const fs::path dir = fs::path(::testing::TempDir()) / ("sidestrike-window-capture-" + std::to_string(getpid()));
    fs::create_directories(dir);
    VirtualDisplay display((dir / "xvfb.log").string());
    ASSERT_FALSE(display.name().empty()) << ReadFile((dir / "xvfb.log").string());
    const char* asan = std::getenv("ASAN_OPTIONS");
    const std::string asanOptions =
        std::string(asan && *asan ? asan : "") + (asan && *asan ? ":" : "") + "detect_leaks=0";
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    const std::string filter = std::string(info->test_suite_name()) + "." + info->name();
    ChildProcess child({"/proc/self/exe", "--gtest_filter=" + filter},
                       {std::string(ChildMark) + "=1", "DISPLAY=" + display.name(), "SDL_VIDEODRIVER=x11",
                        "ASAN_OPTIONS=" + asanOptions},
                       (dir / "child.log").string());
    EXPECT_EQ(child.Wait(120), 0) << ReadFile((dir / "child.log").string());
    fs::remove_all(dir);
}
}  // namespace

TEST_F(SdlWindowPresenter, TheServicesCaptureWhatTheWindowShows) {
    if (std::getenv(ChildMark)) return CaptureFromAWindow();
    if (!OnPath("Xvfb")) GTEST_SKIP() << "needs Xvfb (./test installs it)";
    InChildOnAVirtualDisplay();
}

TEST_F(SdlWindowPresenter, WithoutARendererFramesGoThroughTheWindowSurface) {
    if (std::getenv(ChildMark)) return DrawThroughTheWindowSurface();
    if (!OnPath("Xvfb")) GTEST_SKIP() << "needs Xvfb (./test installs it)";
    InChildOnAVirtualDisplay();
}
