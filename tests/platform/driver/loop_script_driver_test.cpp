/*
 * Runs short scripts through LoopScriptDriver against a real GameLoop and checks how many frames
 * they take, when they stop and with what exit code. The driver owns no loop: it calls the
 * function it was given whenever a command needs time to pass, and that function advances the
 * engine by a fixed frame length. Game time is therefore exact and no test really waits.
 */
#include "platform/driver/loop_script_driver.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/app/application.h"
#include "platform/app/game_loop.h"
#include "platform/time/time.h"
#include "support/engine_fixture.h"
#include "support/event_capture.h"

namespace {
// EXPECT and not ASSERT, since a fatal assertion returns without a value and cannot stand in a
// function that returns one.
std::vector<ScriptCommand> Script(const std::string& text) {
    std::vector<ScriptCommand> out;
    std::string error;
    EXPECT_TRUE(ParseScript(text, out, error)) << error;
    return out;
}

// A loop whose frames last `seconds` of real time each, as a window's do.
struct CountedLoop {
    explicit CountedLoop(float frameSeconds) : seconds(frameSeconds) {}
    void Frame() {
        ++frames;
        GameLoop::Frame(seconds);
    }
    float seconds;
    int frames = 0;
};

using LoopScript = EngineFixture;
}  // namespace

TEST_F(LoopScript, AWaitRunsTheLoopsFramesUntilTheGamesRealClockHasPassedIt) {
    struct Case {
        float frame;  // seconds a frame of the loop takes
        int frames;   // frames `wait 1` runs
    };
    // A wait ends with the first frame that reaches it. With frames of 0.3 s, three make 0.9, so a
    // fourth is needed and the clock ends at 1.2; a single frame of 2 s already overshoots.
    for (Case c : {Case{1 / 60.f, 60}, Case{1 / 30.f, 30}, Case{0.25f, 4}, Case{0.3f, 4}, Case{2.0f, 1}}) {
        // The clock check below is absolute, so each case needs an engine whose real clock starts
        // again from zero.
        ResetEngine();
        CountedLoop loop(c.frame);
        LoopScriptDriver driver([&] { loop.Frame(); }, 600);
        EXPECT_EQ(RunScriptCommands(driver, Script("wait 1\n"), driver.limit()), 0);
        EXPECT_EQ(loop.frames, c.frames) << c.frame;
        // The small allowance is for rounding: sixty steps of 1/60 need not add up to exactly 1.
        EXPECT_GE(Time::realtimeAsDouble(), 1 - 1e-6) << c.frame;
    }
}

TEST_F(LoopScript, ATapPressesInOneFrameAndReleasesInTheNext) {
    EventCapture log;
    CountedLoop loop(1 / 50.f);
    LoopScriptDriver driver([&] { loop.Frame(); }, 600);
    EXPECT_EQ(RunScriptCommands(driver, Script("tap right\ntap 10 20\n"), driver.limit()), 0);
    // Two taps at two frames each, one for the press and one for the release.
    EXPECT_EQ(loop.frames, 4);
    auto taps = log.Of("tap");
    ASSERT_EQ(taps.size(), 2u);
    EXPECT_EQ(taps[0]["side"], 1);
    EXPECT_EQ(taps[1]["side"], -1);
    EXPECT_EQ(taps[1]["x"], 10);
    EXPECT_EQ(taps[1]["y"], 20) << "pixels from the top left, as headless";
}

TEST_F(LoopScript, HowARunEndsDecidesItsExitCode) {
    struct Case {
        const char* script;
        double limit;
        int exitCode;
        double endsAt;  // the game's real clock when the run is over
    };
    // With frames of 0.1 s, "wait 3" under a limit of 2 is cut off at 2.0 and fails, while "wait
    // 1" under a limit of 1 finishes just as the limit is reached and still succeeds. The missing
    // widget fails before any frame has run, so its clock stays at 0.
    for (Case c : {Case{"wait 0.5\nquit\nwait 5\n", 600, 0, 0.5}, Case{"wait 3\nwait 1\n", 2, 1, 2.0},
                   Case{"until never_logged 0.5\nwait 5\n", 600, 1, 0.5},
                   Case{"click NoSuchWidget\nwait 5\n", 600, 1, 0.0}, Case{"wait 1\n", 1, 0, 1.0}}) {
        ResetEngine();
        CountedLoop loop(0.1f);
        LoopScriptDriver driver([&] { loop.Frame(); }, c.limit);
        EXPECT_EQ(RunScriptCommands(driver, Script(c.script), driver.limit()), c.exitCode) << c.script;
        EXPECT_NEAR(Time::realtimeAsDouble(), c.endsAt, 1e-6) << c.script << "nothing runs after the end";
    }
}

TEST_F(LoopScript, TheGameQuittingEndsTheScriptAsASuccess) {
    CountedLoop loop(0.1f);
    LoopScriptDriver driver(
        [&] {
            loop.Frame();
            // Quits from inside the third frame, 0.3 s into a wait of 10, so the driver has to
            // notice it between frames and not only between commands.
            if (loop.frames == 3) Application::Quit();  // as a closed window or the menu's quit
        },
        600);
    EXPECT_EQ(RunScriptCommands(driver, Script("wait 10\n"), driver.limit()), 0);
    EXPECT_EQ(loop.frames, 3);
}
