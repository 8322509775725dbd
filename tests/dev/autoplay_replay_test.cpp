#include "platform/backends/headless/headless_replay.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/app/application.h"
#include "platform/app/game_loop.h"
#include "platform/base/event_log.h"
#include "platform/replay/replay_recorder.h"
#include "support/event_capture.h"
#include "support/game_fixture.h"

namespace {
// Plays level `level` with the built-in player for `steps` steps, recording it, with a tap of
// its own now and then as a person's; returns the recording and fills the run's event log.
// `between` runs before each step with the step's number, as a front end's own doings would.
ReplayFile RecordLevel(int level, unsigned long long seed, long steps, std::vector<Json>& log,
                       const std::function<void(long)>& between = {}) {
    // A folder of its own: the runs kept beside the store (replays/) must not meet another test's.
    const auto dir =
        std::filesystem::temp_directory_path() / ("sidestrike-inprocess-replay-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    const auto prefs = dir / "prefs.json";
    {
        std::ofstream f(prefs);
        f << "{\"int\":{\"FIRSTTIME\":1,\"LevelManager_ChoiceLevel\":" << level
          << ",\"LevelManager_CurrentLevel\":" << level
          << "},\"float\":{},\"string\":{\"IsNew\":\"{\\\"value\\\":false}\",\"TutorialMode\":\"123\"}}";
    }
    AppOptions options;
    options.headless = true;
    options.prefs = prefs.string();
    options.scene = "GamePlay";
    options.autoplay = true;
    options.seed = seed;
    EventCapture capture;
    ReplayRecorder::Begin(options, "headless");
    std::string error;
    EXPECT_TRUE(GameLoop::Boot(options, error)) << error;
    ReplayRecorder::Booted();
    for (long i = 1; i <= steps; ++i) {
        if (i % 97 == 0) Input::PointerDown(Input::SideCentre(i % 2 ? -1 : 1));
        if (i % 97 == 3) Input::PointerUp(Input::SideCentre(i % 2 ? -1 : 1));
        if (between) between(i);
        GameLoop::Frame(GameLoop::StepSeconds);
    }
    ReplayFile file = ReplayRecorder::Current();
    ReplayRecorder::End();
    GameLoop::Shutdown();
    log = capture.lines;
    std::filesystem::remove_all(dir);
    return file;
}

using PlayReplayInProcess = GameFixture;
}  // namespace

TEST_F(PlayReplayInProcess, GivesTheRunsLogAndStoreFromTheTextAloneAgainAndAgain) {
    std::vector<Json> played;
    const ReplayFile file = RecordLevel(12, 4242, 1800, played);
    const std::string text = file.Write();
    ASSERT_GT(played.size(), 50u);
    for (int round = 0; round < 2; ++round) {
        // Nothing reset in between: PlayReplay starts each run from the process's start itself.
        const ReplayOutcome out = PlayReplayText(text);
        ASSERT_EQ(out.exitCode, 0) << out.error;
        for (size_t i = 0; i < played.size() && i < out.events.size(); ++i)
            ASSERT_EQ(EventLog::Text(out.events[i]), EventLog::Text(played[i])) << "round " << round << " line " << i;
        ASSERT_EQ(out.events.size(), played.size()) << "round " << round;
        EXPECT_TRUE(out.store.contains("int"));
    }
}

TEST_F(PlayReplayInProcess, RefusesAnEditedFileWithoutPlayingIt) {
    std::vector<Json> played;
    std::string text = RecordLevel(3, 7, 120, played).Write();
    text.replace(text.find("seed 7"), 6, "seed 8");
    ResetGame();
    EventCapture capture;
    const ReplayOutcome out = PlayReplayText(text);
    EXPECT_EQ(out.exitCode, 2);
    EXPECT_NE(out.error.find("checksum"), std::string::npos) << out.error;
    EXPECT_TRUE(capture.Of("scene").empty());
}

// The page logs its own `page_paused` as it goes out of sight and back, between steps: a replay
// logs it again at the same place, around the pause the game held for.
TEST_F(PlayReplayInProcess, LogsAFrontEndsOwnEventsAgainWhereTheyCame) {
    std::vector<Json> played;
    const auto hide = [](long step) {
        if (step != 200 && step != 260) return;
        const Json fields{{"paused", step == 200}};
        ReplayRecorder::FrontEvent("page_paused", fields);
        EventLog::Emit("page_paused", fields);
        Application::SetPaused(step == 200);
    };
    const std::string text = RecordLevel(2, 99, 400, played, hide).Write();
    std::vector<long> frames;
    for (const Json& e : played)
        if (e.value("event", "") == "page_paused") frames.push_back(e.value("frame", 0L));
    ASSERT_EQ(frames, (std::vector<long>{199, 259}));
    ResetGame();
    const ReplayOutcome out = PlayReplayText(text);
    ASSERT_EQ(out.exitCode, 0) << out.error;
    ASSERT_EQ(out.events.size(), played.size());
    for (size_t i = 0; i < played.size(); ++i)
        ASSERT_EQ(EventLog::Text(out.events[i]), EventLog::Text(played[i])) << "line " << i;
}
