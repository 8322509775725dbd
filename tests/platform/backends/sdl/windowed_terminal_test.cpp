// What a player sees on the terminal while the game runs in a window: the warnings and errors a
// person must act on, one line each, and nothing from the libraries underneath or the rest of the
// log; and without a display, one line saying so.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <sstream>

#include "support/process.h"
#include "windowed_support.h"

namespace fs = std::filesystem;
using namespace Windowed;

TEST(WindowedTerminal, AWindowedRunPrintsOnlyTheGamesOwnWarningsAndErrors) {
    if (!OnPath("Xvfb")) GTEST_SKIP() << "needs Xvfb (./test installs it)";
    const fs::path dir = ScratchFolder("window-terminal");
    VirtualDisplay display((dir / "xvfb.log").string());
    ASSERT_FALSE(display.name().empty()) << ReadFile((dir / "xvfb.log").string());
    std::vector<std::string> env = Environment(display.name());
    env.push_back("SDL_AUDIODRIVER=");  // the sound device the machine has, or none, as ./play finds it
    const std::string events = (dir / "events.jsonl").string(), log = (dir / "game.log").string();
    ChildProcess game({SIDESTRIKE_BINARY, "--events", events, "--prefs", (dir / "prefs.json").string(), "--scene",
                       "GamePlay", "--seconds", "3"},
                      env, log);
    ASSERT_EQ(game.Wait(120), 0) << ReadFile(log);

    std::stringstream lines(ReadFile(log));
    for (std::string line; std::getline(lines, line);) {
        if (line.empty()) continue;
        EXPECT_TRUE(line.rfind("warning: ", 0) == 0 || line.rfind("error: ", 0) == 0) << "not the game's: " << line;
    }
    bool infoLogged = false;
    for (const auto& e : Events(events)) infoLogged |= e.value("event", "") == "log" && e.value("level", "") == "info";
    EXPECT_TRUE(infoLogged) << "info lines go to the event log";
    fs::remove_all(dir);
}

TEST(WindowedTerminal, WithoutADisplayTheWindowedGameEndsAtOnceNamingTheDisplayAndHeadless) {
    const fs::path dir = ScratchFolder("window-no-display");
    const std::string log = (dir / "game.log").string();
    const auto started = std::chrono::steady_clock::now();
    ChildProcess game({SIDESTRIKE_BINARY, "--prefs", (dir / "prefs.json").string()},
                      {"DISPLAY=", "WAYLAND_DISPLAY=", "SDL_VIDEODRIVER="}, log);
    ASSERT_EQ(game.Wait(10), 1) << ReadFile(log);
    EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count(), 5.0);
    const std::vector<std::string> failures = LinesStarting(ReadFile(log), "sidestrike:");
    ASSERT_EQ(failures.size(), 1u) << ReadFile(log);
    EXPECT_NE(failures[0].find("no display"), std::string::npos) << failures[0];
    EXPECT_NE(failures[0].find("DISPLAY"), std::string::npos) << failures[0];
    EXPECT_NE(failures[0].find("--headless"), std::string::npos) << failures[0];
    fs::remove_all(dir);
}
