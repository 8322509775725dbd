/*
 * Checks that screen capture works while an offscreen presenter is attached to the game loop, and
 * stops when it is detached. A capture is taken before the loop's first frame and again after the
 * background colour changes and one frame runs, so both the initial and the updated picture are
 * covered.
 */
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
#include "sdl_test_support.h"
#include "support/engine_fixture.h"

namespace {
namespace fs = std::filesystem;

using SdlOffscreenPresenting = EngineFixture;

}  // namespace

TEST_F(SdlOffscreenPresenting, TheServicesCaptureWhatTheOffscreenRendererShows) {
    EXPECT_FALSE(ScreenCapture::isAvailable());
    auto* cam = GameObject::Create("Main Camera")->AddComponent<Camera>();
    cam->backgroundColor = Color::Hex(0x336699);
    TickFrames(1);
    SdlOffscreenPresenter presenter({640, 360});
    GameLoop::SetPresenter(&presenter);
    ASSERT_TRUE(ScreenCapture::isAvailable());
    // The test never sets a screen size, so these values come from the presenter.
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
    // The second capture reuses the file name, so the new colour also proves that the old picture
    // was replaced.
    GameLoop::Frame(1 / 60.f);
    ASSERT_EQ(ScreenCapture::SaveTo(file.string()), "");
    EXPECT_EQ(CornerOf(file), 0x993366u);
    fs::remove(file);

    auto bytes = ScreenCapture::CapturePng();
    ASSERT_GT(bytes.size(), 8u);
    EXPECT_EQ(bytes[1], 'P');  // the PNG signature
    EXPECT_EQ(bytes[2], 'N');

    // The presenter is a local variable, so the loop has to let go of it before the test returns.
    GameLoop::SetPresenter(nullptr);
    EXPECT_FALSE(ScreenCapture::isAvailable());
}
