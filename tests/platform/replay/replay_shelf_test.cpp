/*
 * Records simulated frames and key presses and checks which files ReplayShelf::Keep leaves in the
 * replays folder: recent runs whose names begin with "last-", and the best run of each level and
 * of endless play. The fixture opens a prefs file in a temporary folder and starts the recorder
 * before each test, and the replays folder then appears beside that file. A kept run holds the
 * session from its start, so files grow with whatever was played before.
 */
#include "platform/replay/replay_shelf.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/app/app_options.h"
#include "platform/replay/replay_file.h"
#include "platform/replay/replay_recorder.h"
#include "support/engine_fixture.h"

namespace fs = std::filesystem;

namespace {
// A save folder of its own, with the recorder on as a window's is.
class ShelfFolder : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        dir = fs::temp_directory_path() / ("sidestrike-shelf-" + std::to_string(getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        PrefStore::Open((dir / "prefs.json").string());
        AppOptions options;
        options.prefs = (dir / "prefs.json").string();
        ReplayRecorder::Begin(options, "window");
        ReplayRecorder::Booted();
    }
    // The recorder is ended and the store moved back to memory before the folder holding their
    // files is removed.
    void TearDown() override {
        ReplayRecorder::End();
        PrefStore::OpenInMemory();
        fs::remove_all(dir);
        EngineFixture::TearDown();
    }
    // Presses to make the run so far about `bytes` long.
    static void Press(size_t bytes) {
        // Reckons twelve bytes of recording for a press and its release, so 60 * 1024 bytes become
        // 5120 pairs.
        for (size_t i = 0; i < bytes / 12; ++i) {
            Input::KeyDown(KeyCode::Space);
            Input::KeyUp(KeyCode::Space);
        }
    }
    // rfind from position 0 can match only at the start of the name. The replays folder must
    // exist, or the iterator throws.
    size_t Count(const std::string& prefix) const {
        size_t n = 0;
        for (const auto& e : fs::directory_iterator(dir / "replays"))
            n += e.path().filename().string().rfind(prefix, 0) == 0;
        return n;
    }
    size_t Bytes() const {
        size_t n = 0;
        for (const auto& e : fs::directory_iterator(dir / "replays")) n += fs::file_size(e.path());
        return n;
    }
    fs::path dir;
};
}  // namespace

TEST_F(ShelfFolder, KeepsTheLastTwentyRunsAndTheBestOfEachLevel) {
    std::string first;
    // One frame per run makes run n exactly n steps long, so the step count later tells which run
    // a file holds.
    for (int run = 1; run <= 25; ++run) {
        GameLoop::Frame(GameLoop::StepSeconds);
        const std::string kept = ReplayShelf::Keep("level", 3, run == 7 ? 3 : 1);
        ASSERT_FALSE(kept.empty());
        if (run == 1) first = kept;
        EXPECT_EQ(ReplayShelf::LastKept(), kept);
    }
    EXPECT_EQ(ReplayShelf::Folder(), (dir / "replays").string());
    EXPECT_EQ(Count("last-"), 20u);
    EXPECT_FALSE(fs::exists(first));  // the oldest went first
    // The best of level 3 is the three-star run, the seventh: seven steps long.
    ReplayFile best;
    ASSERT_EQ(ReplayFile::Load((dir / "replays" / "best-level-3.replay").string(), best), "");
    EXPECT_EQ(best.steps, 7);
    ReplayShelf::Keep("endless", 18, 18, 21);
    // Both endless runs end at step 25, so the 21 passed only with the better one shows that the
    // lower score did not replace it.
    ReplayShelf::Keep("endless", 12, 12);
    ReplayFile endless;
    ASSERT_EQ(ReplayFile::Load((dir / "replays" / "best-endless.replay").string(), endless), "");
    EXPECT_EQ(endless.steps, 25);
    EXPECT_EQ(endless.watchFrom, 21);  // watching starts at the run's own scene
    for (const auto& e : fs::directory_iterator(dir / "replays")) EXPECT_NE(e.path().extension(), ".tmp");
}

TEST_F(ShelfFolder, NeverHoldsMoreThanItsBoundAndLeavesOutARunTooLarge) {
    // Long sessions: each kept run is the whole session so far, the best of a level of its own.
    Press(500 * 1024);
    for (int run = 1; run <= 8; ++run) {
        Press(60 * 1024);
        ASSERT_FALSE(ReplayShelf::Keep("level", run, 1).empty()) << run;
        EXPECT_LE(Bytes(), ReplayShelf::MaxFolderBytes) << run;
        EXPECT_TRUE(fs::exists(dir / "replays" / ("best-level-" + std::to_string(run) + ".replay"))) << run;
    }
    // Fewer than eight means recent runs gave way to the bests, which were all still there.
    EXPECT_LT(Count("last-"), 8u);
    EXPECT_GE(Count("last-"), 1u);
    Press(ReplayShelf::MaxRunBytes);
    // Three stars would beat the one star kept for level 1, yet the session is now too long to
    // keep at all.
    EXPECT_EQ(ReplayShelf::Keep("level", 1, 3), "");
    EXPECT_LE(Bytes(), ReplayShelf::MaxFolderBytes);
}

TEST_F(ShelfFolder, KeepsNothingWhenTheRunIsNotRecorded) {
    ReplayRecorder::End();
    EXPECT_EQ(ReplayShelf::Keep("level", 1, 3), "");
    EXPECT_FALSE(fs::exists(dir / "replays"));
}
