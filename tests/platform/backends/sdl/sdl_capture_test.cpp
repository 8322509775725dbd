/*
 * Checks that the screen capture service follows the offscreen renderer's life: unavailable before
 * Install, working after it, and unavailable again after Shutdown. In between, a camera with a
 * plain background is captured to a file and to memory, and the result is checked by size, colour
 * and PNG signature.
 */
#include "platform/backends/sdl/sdl_capture.h"

#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "support/engine_fixture.h"
#include "platform/camera/camera.h"
#include "platform/object/game_object.h"
#include "platform/backends/sdl/sdl_offscreen.h"
#include "platform/services/screen_capture.h"

namespace {
class SdlScreenCapture : public EngineFixture {
protected:
    // An ASSERT that fails leaves the test early, so the renderer is shut down here too, before
    // the engine goes. After a full run this is the second Shutdown.
    void TearDown() override {
        HeadlessOffscreen::Shutdown();
        EngineFixture::TearDown();
    }
};
}  // namespace

TEST_F(SdlScreenCapture, TheServicesCaptureWhatTheOffscreenRendererShows) {
    EXPECT_FALSE(ScreenCapture::isAvailable());
    Screen::SetSize(640, 360);
    auto* cam = GameObject::Create("Main Camera")->AddComponent<Camera>();
    cam->backgroundColor = Color::Hex(0x336699);
    TickFrames(1);
    HeadlessOffscreen::Install();
    ASSERT_TRUE(ScreenCapture::isAvailable());

    const auto file = std::filesystem::path(::testing::TempDir()) / ("capture-" + std::to_string(getpid()) + ".png");
    ASSERT_EQ(ScreenCapture::SaveTo(file.string()), "");
    SDL_Surface* png = IMG_Load(file.string().c_str());
    ASSERT_NE(png, nullptr);
    EXPECT_EQ(png->w, 640);
    EXPECT_EQ(png->h, 360);
    Uint8 r = 0, g = 0, b = 0;
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(png, SDL_PIXELFORMAT_ARGB8888, 0);
    // Nothing but the camera's background is in the scene, so the first pixel must hold it.
    SDL_GetRGB(static_cast<const Uint32*>(rgb->pixels)[0], rgb->format, &r, &g, &b);
    EXPECT_EQ(r, 0x33);
    EXPECT_EQ(g, 0x66);
    EXPECT_EQ(b, 0x99);
    SDL_FreeSurface(rgb);
    SDL_FreeSurface(png);
    std::filesystem::remove(file);

    auto bytes = ScreenCapture::CapturePng();
    ASSERT_GT(bytes.size(), 8u);
    EXPECT_EQ(bytes[1], 'P');  // the PNG signature
    EXPECT_EQ(bytes[2], 'N');

    HeadlessOffscreen::Shutdown();
    EXPECT_FALSE(ScreenCapture::isAvailable());
}
