// A driver script in the real window: its commands run on the window's frames, and a failing one
// ends the run with the driver's one line and exit code, as headless.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "sdl_test_support.h"
#include "support/process.h"
#include "windowed_support.h"

namespace {
namespace fs = std::filesystem;
using namespace Windowed;

struct WindowRun {
    int exitCode = -1;
    std::string output;  // stdout and stderr
    std::vector<nlohmann::json> events;
};

// Runs the windowed game with `script` on a display of its own, to its end.
WindowRun RunInAWindow(const fs::path& dir, const std::string& script, std::vector<std::string> extra = {}) {
    // Declared before the child process, so it is destroyed after it: the display outlives the
    // game on every way out of this function.
    VirtualDisplay display((dir / "xvfb.log").string());
    // EXPECT rather than ASSERT, because ASSERT returns without a value and this function returns
    // a WindowRun. A display that failed is reported here and the run still goes on.
    EXPECT_FALSE(display.name().empty()) << ReadFile((dir / "xvfb.log").string());
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // script before the game is started to read it.
    std::ofstream(dir / "run.script") << script;
    const std::string events = (dir / "events.jsonl").string(), log = (dir / "game.log").string();
    std::vector<std::string> argv{SIDESTRIKE_BINARY,
                                  "--script",
                                  (dir / "run.script").string(),
                                  "--events",
                                  events,
                                  "--prefs",
                                  (dir / "prefs.json").string(),
                                  "--screen",
                                  "1280x720",
                                  "--seed",
                                  "1"};
    argv.insert(argv.end(), extra.begin(), extra.end());
    ChildProcess game(argv, Environment(display.name()), log);
    WindowRun run;
    // The log and the events are read only after this wait, so both hold the whole run, including
    // what the game writes while shutting down.
    run.exitCode = game.Wait(120);
    run.output = ReadFile(log);
    run.events = Events(events);
    return run;
}

size_t CountOf(const std::vector<nlohmann::json>& events, const std::string& name) {
    size_t n = 0;
    // The comparison adds 1 or 0. An entry without an "event" key reads as an empty string and so
    // does not count towards a named event.
    for (const auto& e : events) n += e.value("event", "") == name;
    return n;
}
}  // namespace

TEST(WindowedScript, CommandsRunOnTheWindowsFramesAndTheWindowClosesAtTheEnd) {
    if (!OnPath("Xvfb")) GTEST_SKIP() << "needs Xvfb (./test installs it)";
    const fs::path dir = ScratchFolder("window-script");
    const fs::path shot = dir / "level1.png";
    // `tap right` after `quit` is there to be ignored: if it ran, another "tap 1" would follow
    // "quit" in the list checked below.
    WindowRun run = RunInAWindow(dir,
                                 "until leaderboard action=signin 20\n"
                                 "wait 0.1\n"
                                 "click tapToPlayButton\n"
                                 "until scene name=GamePlay 20\n"
                                 "wait 0.5\n"
                                 "screenshot " +
                                     shot.string() +
                                     "\n"
                                     "tap left\n"
                                     "quit\n"
                                     "tap right\n");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    // The driver reports a failure on a line with this prefix, as the next test expects, so a good
    // run must have none.
    EXPECT_TRUE(LinesStarting(run.output, "sidestrike:").empty()) << run.output;
    std::vector<std::string> seen;
    // Keeps only taps, scenes, clicks and quit, in logged order, so other kinds of event cannot
    // upset the comparison. A tap carries its side, as in "tap -1" for the left, and a scene is
    // listed by its bare name.
    for (const auto& e : run.events) {
        const std::string name = e.value("event", "");
        if (name == "tap")
            seen.push_back("tap " + std::to_string(e["side"].get<int>()));
        else if (name == "scene")
            seen.push_back(e["name"].get<std::string>());
        else if (name == "click" || name == "quit")
            seen.push_back(name);
    }
    // The click taps its widget; a first launch goes from the menu into level 1; `tap left` taps the
    // left half; nothing runs after `quit`.
    EXPECT_EQ(seen, (std::vector<std::string>{"Splash", "click", "tap 1", "MainMenu", "GamePlay", "tap -1", "quit"}))
        << run.output;
    int w = 0, h = 0;
    // CornerOf gives 0 for an unreadable file but also for a black pixel, so this needs a level
    // whose top-left corner is not black. The size is filled in only when the file loads,
    // otherwise w and h stay 0.
    EXPECT_NE(CornerOf(shot, &w, &h), 0u) << "the screenshot was saved from the window";
    EXPECT_EQ(w, 1280);
    EXPECT_EQ(h, 720);
    fs::remove_all(dir);
}

TEST(WindowedScript, AFailingCommandOrALimitEndsTheRunWithOneLineAndExitOne) {
    if (!OnPath("Xvfb")) GTEST_SKIP() << "needs Xvfb (./test installs it)";
    struct Case {
        std::string script;
        std::vector<std::string> args;
        // The expected start of the one error line; whatever follows it in the output is not
        // compared.
        std::string line;
    };
    const fs::path dir = ScratchFolder("window-script-fails");
    for (const Case& c :
         {Case{"wait 0.2\nclick NoSuchWidget\ntap left\n",
               {},
               "sidestrike: script line 2: click NoSuchWidget: no active, visible widget with that name"},
          Case{"until never_logged 0.5\ntap left\n", {}, "sidestrike: script line 1: until never_logged: not logged"},
          Case{"wait 0.5\nwait 5\ntap left\n",
               {"--seconds", "1"},
               "sidestrike: script line 2: cut by the time limit of 1 s with commands left"}}) {
        // The cases share one folder and its file names, so the counts below hold only if each run
        // starts its event log and output afresh.
        WindowRun run = RunInAWindow(dir, c.script, c.args);
        EXPECT_EQ(run.exitCode, 1) << c.script << run.output;
        const auto lines = LinesStarting(run.output, "sidestrike:");
        // Must be an ASSERT: with no matching line, lines[0] below would read past the end of an
        // empty vector.
        ASSERT_EQ(lines.size(), 1u) << run.output;
        // rfind with position 0 can match only at the very start, which makes this a prefix test.
        EXPECT_EQ(lines[0].rfind(c.line, 0), 0u) << lines[0];
        EXPECT_EQ(CountOf(run.events, "tap"), 0u) << "nothing runs after the failure";
        EXPECT_EQ(CountOf(run.events, "quit"), 1u) << "the game still shuts down and saves";
    }
    fs::remove_all(dir);
}

TEST(WindowedScript, ABadLineFailsBeforeAnyWindowOpens) {
    const fs::path dir = ScratchFolder("window-script-bad");
    std::ofstream(dir / "bad.script") << "wait 1\njump high\n";
    // No display at all: the script is refused before the window is asked for.
    ProcessResult run = RunProgram(
        {SIDESTRIKE_BINARY, "--script", (dir / "bad.script").string(), "--prefs", (dir / "prefs.json").string()});
    EXPECT_EQ(run.exitCode, 1);
    const auto lines = LinesStarting(run.err, "sidestrike:");
    ASSERT_EQ(lines.size(), 1u) << run.err;
    EXPECT_NE(lines[0].find("line 2"), std::string::npos) << lines[0];
    // The missing window error is how the test tells that the script was refused first, since exit
    // code 1 alone would not show which of the two stopped the run.
    EXPECT_EQ(run.err.find("cannot open a window"), std::string::npos) << run.err;
    // A failed ASSERT returns before this line, so the folder stays behind with the script in it.
    fs::remove_all(dir);
}
