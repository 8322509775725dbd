// F11 in the real window on a virtual X display with a window manager (full screen is the window
// manager's to grant): the game fills the display, a click maps to the same game pixel, and F11
// again puts the window back where it stood at its size.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "support/process.h"
#include "windowed_support.h"

namespace {
namespace fs = std::filesystem;
using namespace Windowed;

struct Geometry {
    int x = -1, y = -1, width = -1, height = -1;
    bool operator==(const Geometry&) const = default;
};
std::ostream& operator<<(std::ostream& o, const Geometry& g) {
    return o << g.width << "x" << g.height << " at " << g.x << "," << g.y;
}

Geometry GeometryOf(const std::string& window, const std::vector<std::string>& env) {
    std::stringstream shell(RunAndRead({"xdotool", "getwindowgeometry", "--shell", window}, env));
    Geometry g;
    for (std::string line; std::getline(shell, line);) {
        auto eq = line.find('=');
        if (eq == std::string::npos) continue;
        const std::string key = line.substr(0, eq);
        const int value = std::atoi(line.c_str() + eq + 1);
        if (key == "X") g.x = value;
        if (key == "Y") g.y = value;
        if (key == "WIDTH") g.width = value;
        if (key == "HEIGHT") g.height = value;
    }
    return g;
}
}  // namespace

TEST(WindowedFullScreen, F11FillsTheDisplayMapsClicksAndComesBackToTheSameWindow) {
    if (!OnPath("Xvfb") || !OnPath("xdotool")) GTEST_SKIP() << "needs Xvfb and xdotool (./test installs them)";
    if (!OnPath("openbox")) GTEST_SKIP() << "needs a window manager to grant full screen (./test installs it)";
    const fs::path dir = ScratchFolder("window-fullscreen");
    const std::string events = (dir / "events.jsonl").string();
    const ManagedDisplay display(dir, {"openbox"});  // 1600x900
    ASSERT_TRUE(display.ready()) << display.failure;
    const std::vector<std::string>& env = display.env();

    ChildProcess game({SIDESTRIKE_BINARY, "--events", events, "--prefs", (dir / "prefs.json").string(), "--screen",
                       "1280x720", "--scene", "GamePlay", "--seconds", "90"},
                      env, (dir / "game.log").string());
    ASSERT_TRUE(WaitFor([&] { return Logged(events, "first frame shown"); }, 30))
        << ReadFile((dir / "game.log").string());
    std::string window;
    ASSERT_TRUE(FindGameWindow(env, window));
    // Moved away from where it opened, so coming back to the same place is not a coincidence.
    RunAndRead({"xdotool", "windowmove", "--sync", window, "40", "50"}, env);
    const Geometry windowed = GeometryOf(window, env);
    ASSERT_EQ(windowed.width, 1280);

    RunAndRead({"xdotool", "windowfocus", "--sync", window}, env);
    RunAndRead({"xdotool", "key", "F11"}, env);
    ASSERT_TRUE(WaitFor([&] { return Logged(events, "drawn area 1600x900 in 1600x900 full screen"); }, 10))
        << ReadFile(events);
    // Display pixels are game pixels now: the whole display is the drawn area.
    RunAndRead({"xdotool", "mousemove", "400", "300", "click", "1"}, env);
    RunAndRead({"xdotool", "mousemove", "1500", "850", "click", "1"}, env);
    ASSERT_TRUE(WaitFor([&] { return Taps(events).size() >= 2; }, 10));

    RunAndRead({"xdotool", "key", "F11"}, env);
    ASSERT_TRUE(WaitFor([&] { return Logged(events, "drawn area 1280x720 in 1280x720 window"); }, 10))
        << ReadFile(events);
    ASSERT_TRUE(WaitFor([&] { return GeometryOf(window, env) == windowed; }, 10))
        << GeometryOf(window, env) << " instead of " << windowed;
    RunAndRead({"xdotool", "mousemove", "--window", window, "960", "360", "click", "1"}, env);
    ASSERT_TRUE(WaitFor([&] { return Taps(events).size() >= 3; }, 10));
    EXPECT_EQ(game.Stop(10), 0);

    auto taps = Taps(events);
    ASSERT_EQ(taps.size(), 3u);
    struct Want {
        int x, y, side;
    };
    const Want wants[] = {{400, 300, -1}, {1500, 850, 1}, {960, 360, 1}};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_NEAR(taps[i]["x"].get<int>(), wants[i].x, 2) << i;
        EXPECT_NEAR(taps[i]["y"].get<int>(), wants[i].y, 2) << i;
        EXPECT_EQ(taps[i]["side"], wants[i].side) << i;
    }
    fs::remove_all(dir);
}
