#include "platform/backends/sdl/window_mode.h"

#include <gtest/gtest.h>

using Placement = WindowMode::Placement;

TEST(WindowModeSwitch, LeavingFullScreenGoesBackToWhereTheWindowStoodBefore) {
    WindowMode mode;
    const Placement window{50, 60, 1280, 720};
    EXPECT_TRUE(mode.Press(false, window)) << "from a window: full screen";
    EXPECT_FALSE(mode.Press(true, {0, 0, 1600, 900})) << "from full screen: back";
    EXPECT_EQ(mode.TakeWindowed(), window) << "the place and size from before, not the full screen's";
    EXPECT_EQ(mode.TakeWindowed(), std::nullopt) << "given once";
}

TEST(WindowModeSwitch, EveryRoundTripRemembersTheLatestWindow) {
    WindowMode mode;
    const Placement places[] = {{50, 60, 1280, 720}, {300, 10, 800, 600}, {0, 0, 480, 270}};
    for (const Placement& p : places) {
        ASSERT_TRUE(mode.Press(false, p));
        ASSERT_FALSE(mode.Press(true, {0, 0, 2560, 1080}));
        EXPECT_EQ(mode.TakeWindowed(), p);
    }
}

TEST(WindowModeSwitch, TheSystemsStateDecidesNotTheCountOfPresses) {
    WindowMode mode;
    ASSERT_TRUE(mode.Press(false, {10, 10, 1280, 720}));
    // The window manager took the window out of full screen by itself; the next F11 goes full
    // screen again and remembers the window as it stands now.
    EXPECT_TRUE(mode.Press(false, {20, 30, 1000, 600}));
    EXPECT_FALSE(mode.Press(true, {0, 0, 1600, 900}));
    EXPECT_EQ(mode.TakeWindowed(), (Placement{20, 30, 1000, 600}));
    // A window that started full screen has nowhere remembered to go back to.
    WindowMode started;
    EXPECT_FALSE(started.Press(true, {0, 0, 1600, 900}));
    EXPECT_EQ(started.TakeWindowed(), std::nullopt);
}

TEST(WindowModeSwitch, ARefusedChangeForgetsWhatItRemembered) {
    WindowMode mode;
    ASSERT_TRUE(mode.Press(false, {50, 60, 1280, 720}));
    ASSERT_FALSE(mode.Press(true, {0, 0, 1600, 900}));
    mode.Refused();  // still full screen: the window from before is still where to go back to
    EXPECT_FALSE(mode.Press(true, {0, 0, 1600, 900}));
    EXPECT_EQ(mode.TakeWindowed(), (Placement{50, 60, 1280, 720}));

    WindowMode refusedGoing;
    ASSERT_TRUE(refusedGoing.Press(false, {5, 5, 640, 360}));
    refusedGoing.Refused();  // never went full screen
    EXPECT_EQ(refusedGoing.TakeWindowed(), std::nullopt);
}
