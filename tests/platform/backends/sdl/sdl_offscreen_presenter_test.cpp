#include "platform/backends/sdl/sdl_offscreen_presenter.h"

#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "platform/app/game_loop.h"
#include "platform/app/screen.h"
#include "platform/camera/camera.h"
#include "platform/object/game_object.h"
#include "platform/services/screen_capture.h"
#include "support/engine_fixture.h"

namespace {
namespace fs = std::filesystem;

using SdlOffscreenPresenting = EngineFixture;

// The colour (0xRRGGBB) of the top-left pixel of a PNG file; 0 when it cannot be read.
unsigned CornerOf(const fs::path& file, int* w = nullptr, int* h = nullptr) {
    SDL_Surface* png = IMG_Load(file.string().c_str());
    if (!png) return 0;
    if (w) *w = png->w;
    if (h) *h = png->h;
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(png, SDL_PIXELFORMAT_ARGB8888, 0);
    Uint8 r = 0, g = 0, b = 0;
    SDL_GetRGB(static_cast<const Uint32*>(rgb->pixels)[0], rgb->format, &r, &g, &b);
    SDL_FreeSurface(rgb);
    SDL_FreeSurface(png);
    return (unsigned(r) << 16) | (unsigned(g) << 8) | b;
}
}  // namespace

TEST_F(SdlOffscreenPresenting, TheServicesCaptureWhatTheOffscreenRendererShows) {
    EXPECT_FALSE(ScreenCapture::isAvailable());
    auto* cam = GameObject::Create("Main Camera")->AddComponent<Camera>();
    cam->backgroundColor = Color::Hex(0x336699);
    TickFrames(1);
    SdlOffscreenPresenter presenter({640, 360});
    GameLoop::SetPresenter(&presenter);
    ASSERT_TRUE(ScreenCapture::isAvailable());
    EXPECT_EQ(Screen::width(), 640);
    EXPECT_EQ(Screen::height(), 360);

    // Before the loop has drawn anything, a capture shows the world as built.
    const auto file = fs::path(::testing::TempDir()) / ("capture-" + std::to_string(getpid()) + ".png");
    ASSERT_EQ(ScreenCapture::SaveTo(file.string()), "");
    int w = 0, h = 0;
    EXPECT_EQ(CornerOf(file, &w, &h), 0x336699u);
    EXPECT_EQ(w, 640);
    EXPECT_EQ(h, 360);

    // Each loop frame is drawn, so the next capture shows the new state.
    cam->backgroundColor = Color::Hex(0x993366);
    GameLoop::Frame(1 / 60.f);
    ASSERT_EQ(ScreenCapture::SaveTo(file.string()), "");
    EXPECT_EQ(CornerOf(file), 0x993366u);
    fs::remove(file);

    auto bytes = ScreenCapture::CapturePng();
    ASSERT_GT(bytes.size(), 8u);
    EXPECT_EQ(bytes[1], 'P');  // the PNG signature
    EXPECT_EQ(bytes[2], 'N');

    GameLoop::SetPresenter(nullptr);
    EXPECT_FALSE(ScreenCapture::isAvailable());
}
