// The real game in a real window on a virtual X display, driven by a real mouse.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/process.h"
#include "windowed_support.h"

namespace {
namespace fs = std::filesystem;
using namespace Windowed;
}  // namespace

// The run goes in lockstep with the event log: each mouse click is sent only after the log shows
// the effect of the step before it.
TEST(WindowedGame, ClicksOnTheLeftAndRightHalvesAreLoggedAsTapsWithTheirSides) {
    if (!OnPath("Xvfb") || !OnPath("xdotool")) GTEST_SKIP() << "needs Xvfb and xdotool (./test installs them)";
    const fs::path dir = ScratchFolder("window");
    const std::string events = (dir / "events.jsonl").string();

    VirtualDisplay display((dir / "xvfb.log").string());
    ASSERT_FALSE(display.name().empty()) << ReadFile((dir / "xvfb.log").string());
    const std::vector<std::string> env = Environment(display.name());

    ChildProcess game({SIDESTRIKE_BINARY, "--events", events, "--prefs", (dir / "prefs.json").string(), "--screen",
                       "1280x720", "--seconds", "60"},
                      env, (dir / "game.log").string());
    // The window is looked up only once a frame has been shown. If none comes within 30 s, the
    // game's own log is printed as the failure message.
    ASSERT_TRUE(WaitFor([&] { return Logged(events, "first frame shown"); }, 30))
        << ReadFile((dir / "game.log").string());

    std::string window;
    ASSERT_TRUE(FindGameWindow(env, window));
    // Window coordinates: a quarter and three quarters across, half-way down.
    RunAndRead({"xdotool", "mousemove", "--window", window, "320", "360", "click", "1"}, env);
    // Waiting for the first tap before clicking again fixes the order in the log, so t[0] below is
    // the left click and t[1] the right one.
    ASSERT_TRUE(WaitFor([&] { return Logged(events, "\"tap\""); }, 10));
    RunAndRead({"xdotool", "mousemove", "--window", window, "960", "360", "click", "1"}, env);
    ASSERT_TRUE(WaitFor([&] { return Taps(events).size() >= 2; }, 10));
    EXPECT_EQ(game.Stop(10), 0);  // SIGTERM is a window close: the game quits and saves

    // Read again after the game has ended, so the log is complete: a click logged twice would make
    // the size 3, and the quit event is in it.
    auto t = Taps(events);
    ASSERT_EQ(t.size(), 2u);
    EXPECT_EQ(t[0]["side"], -1);
    EXPECT_EQ(t[1]["side"], 1);
    // In a 1280x720 window, a quarter across is 320, three quarters 960 and half-way down 360; two
    // pixels of difference are accepted.
    EXPECT_NEAR(t[0]["x"].get<int>(), 320, 2);
    EXPECT_NEAR(t[1]["x"].get<int>(), 960, 2);
    EXPECT_NEAR(t[0]["y"].get<int>(), 360, 2);
    bool quit = false;
    for (auto& e : Events(events)) quit |= e.value("event", "") == "quit";
    EXPECT_TRUE(quit);
    fs::remove_all(dir);
}
