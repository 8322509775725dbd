// The real game in a real window on a virtual X display, driven by a real mouse.
#include <gtest/gtest.h>
#include <unistd.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <thread>

#include "support/process.h"

namespace {
namespace fs = std::filesystem;

std::vector<nlohmann::json> Events(const std::string& file) {
    std::vector<nlohmann::json> out;
    std::stringstream lines(ReadFile(file));
    std::string line;
    while (std::getline(lines, line)) {
        auto j = nlohmann::json::parse(line, nullptr, false);
        if (!j.is_discarded()) out.push_back(j);
    }
    return out;
}

// Polls until `done` holds or `seconds` pass; the game runs in its own process at its own pace.
template <class F>
bool WaitFor(F done, double seconds) {
    auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < end) {
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return done();
}

bool Logged(const std::string& file, const std::string& text) { return ReadFile(file).find(text) != std::string::npos; }
}  // namespace

TEST(WindowedGame, ClicksOnTheLeftAndRightHalvesAreLoggedAsTapsWithTheirSides) {
    if (!OnPath("Xvfb") || !OnPath("xdotool")) GTEST_SKIP() << "needs Xvfb and xdotool (./test installs them)";
    const fs::path dir = fs::path(::testing::TempDir()) / ("sidestrike-window-" + std::to_string(getpid()));
    fs::create_directories(dir);
    const std::string events = (dir / "events.jsonl").string();

    VirtualDisplay display((dir / "xvfb.log").string());
    ASSERT_FALSE(display.name().empty()) << ReadFile((dir / "xvfb.log").string());
    // Under the sanitizers the windowed game is checked for memory errors but not for leaks: the X11,
    // GL and D-Bus libraries that SDL loads leak at exit, some from modules already unloaded by then,
    // so no suppression can name them. The in-process SDL tests and the offscreen runs keep leak checks.
    const char* asan = std::getenv("ASAN_OPTIONS");
    const std::string asanOptions =
        std::string(asan && *asan ? asan : "") + (asan && *asan ? ":" : "") + "detect_leaks=0";
    const std::vector<std::string> env = {"DISPLAY=" + display.name(), "SDL_VIDEODRIVER=x11", "SDL_AUDIODRIVER=dummy",
                                          "ASAN_OPTIONS=" + asanOptions};

    ChildProcess game({SIDESTRIKE_BINARY, "--events", events, "--prefs", (dir / "prefs.json").string(), "--screen",
                       "1280x720", "--seconds", "60"},
                      env, (dir / "game.log").string());
    ASSERT_TRUE(WaitFor([&] { return Logged(events, "first frame shown"); }, 30))
        << ReadFile((dir / "game.log").string());

    std::string window;
    ASSERT_TRUE(WaitFor(
        [&] {
            std::stringstream ids(RunAndRead({"xdotool", "search", "--name", "^Sidestrike$"}, env));
            return static_cast<bool>(ids >> window);
        },
        10));
    // Window coordinates: a quarter and three quarters across, half-way down.
    RunAndRead({"xdotool", "mousemove", "--window", window, "320", "360", "click", "1"}, env);
    ASSERT_TRUE(WaitFor([&] { return Logged(events, "\"tap\""); }, 10));
    RunAndRead({"xdotool", "mousemove", "--window", window, "960", "360", "click", "1"}, env);
    auto taps = [&] {
        std::vector<nlohmann::json> t;
        for (auto& e : Events(events))
            if (e.value("event", "") == "tap") t.push_back(e);
        return t;
    };
    ASSERT_TRUE(WaitFor([&] { return taps().size() >= 2; }, 10));
    EXPECT_EQ(game.Stop(10), 0);  // SIGTERM is a window close: the game quits and saves

    auto t = taps();
    ASSERT_EQ(t.size(), 2u);
    EXPECT_EQ(t[0]["side"], -1);
    EXPECT_EQ(t[1]["side"], 1);
    EXPECT_NEAR(t[0]["x"].get<int>(), 320, 2);
    EXPECT_NEAR(t[1]["x"].get<int>(), 960, 2);
    EXPECT_NEAR(t[0]["y"].get<int>(), 360, 2);
    bool quit = false;
    for (auto& e : Events(events)) quit |= e.value("event", "") == "quit";
    EXPECT_TRUE(quit);
    fs::remove_all(dir);
}
