/*
 * Checks the text form of a replay: a filled-in sample is written, read back and compared, then
 * spoiled in many ways to see that Read refuses it and says why, and at last saved to disk and
 * loaded. Read, Load and SaveAtomically all answer with a string that is empty on success and
 * holds the reason otherwise. SampleRun supplies the starting point for each test, and Resummed
 * makes edits that get past the checksum, so the checks behind it are reached.
 */
#include "platform/replay/replay_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/app/application.h"
#include "platform/replay/replay_store_rules.h"
#include "support/engine_fixture.h"

namespace {
// The values are picked to strain the format: the largest 64-bit seed, a store with JSON nested
// inside a JSON string, and entry texts with spaces and quotes.
ReplayFile SampleRun() {
    ReplayFile f;
    // Must be the running version, because Read refuses a replay recorded by another one.
    f.game = Application::version();
    f.seed = 18446744073709551615ull;
    f.front = "window";
    f.screenWidth = 1280;
    f.screenHeight = 720;
    f.scene = "GamePlay";
    f.autoplay = true;
    f.clock = "2026-12-23 18:30:00";
    f.storePath = "/home/player/.local/share/Sidestrike/prefs.json";
    f.storeExists = true;
    f.store =
        "{\"int\":{\"ReplayTestLevel\":7},\"float\":{\"v\":0.5},\"string\":{\"IsNew\":\"{\\\"value\\\":false}\"}}";
    // Steps never go down, and two entries share step 3 and two share step 9, so a reader has to
    // keep the order within a step too.
    f.entries = {{0, 'c', "u 1 1799006372221360"},
                 {3, 'd', "479.5 540"},
                 {3, 'm', "480 541"},
                 {4, 'u', "480 541"},
                 {9, 'x', "ads finished"},
                 {9, 'e', "click {\"name\":\"a b\"}"},
                 {12, 'n', "1 200 [\"\",\"{\\\"datetime\\\":\\\"x\\\"}\"]"},
                 {40, 'k', "1"}};
    f.steps = 600;
    f.watchFrom = 120;
    f.session = "5e551011c0ffee42";
    f.claim = ReplayClaim{"endless", 31, 31};
    return f;
}

// The text with one line replaced and its checksum made right again: what an editor that knows the
// format would write.
std::string Resummed(std::string text, const std::string& from, const std::string& to) {
    // Everything from the last "sum " on is dropped, so the new sum covers the text before it,
    // line break included. The replaced text must occur, since std::string::replace throws when
    // given npos as its position.
    text = text.substr(0, text.rfind("sum "));
    text.replace(text.find(from), from.size(), to);
    // FNV-1a 64, as the file sums itself.
    uint64_t h = 1469598103934665603ull;
    // Taken as unsigned char so that bytes from 0x80 up are not sign-extended into the upper bits
    // of the sum.
    for (unsigned char c : text) {
        h ^= c;
        h *= 1099511628211ull;
    }
    // Sixteen hex digits, padded with zeros, and the terminating null.
    char b[17];
    std::snprintf(b, sizeof b, "%016llx", static_cast<unsigned long long>(h));
    return text + "sum " + b + "\n";
}

using ReplayFiles = EngineFixture;
}  // namespace

TEST_F(ReplayFiles, ReadGivesBackEveryFieldAndEntryWritten) {
    const ReplayFile f = SampleRun();
    ReplayFile back;
    ASSERT_EQ(ReplayFile::Read(f.Write(), back), "");
    EXPECT_EQ(back.game, f.game);
    EXPECT_EQ(back.seed, f.seed);
    EXPECT_EQ(back.front, "window");
    EXPECT_EQ(back.screenWidth, 1280);
    EXPECT_EQ(back.screenHeight, 720);
    EXPECT_EQ(back.scene, "GamePlay");
    EXPECT_TRUE(back.autoplay);
    EXPECT_EQ(back.clock, f.clock);
    EXPECT_EQ(back.storePath, f.storePath);
    EXPECT_TRUE(back.storeExists);
    EXPECT_EQ(back.store, f.store);
    EXPECT_EQ(back.steps, 600);
    EXPECT_EQ(back.watchFrom, 120);
    EXPECT_EQ(back.session, "5e551011c0ffee42");
    EXPECT_EQ(back.claim.kind, "endless");
    EXPECT_EQ(back.claim.number, 31);
    EXPECT_EQ(back.claim.score, 31);
    // Stops the test on a size mismatch, since the loop below would otherwise index past the
    // shorter list.
    ASSERT_EQ(back.entries.size(), f.entries.size());
    for (size_t i = 0; i < f.entries.size(); ++i) {
        EXPECT_EQ(back.entries[i].step, f.entries[i].step) << i;
        EXPECT_EQ(back.entries[i].code, f.entries[i].code) << i;
        EXPECT_EQ(back.entries[i].text, f.entries[i].text) << i;
    }
    // Writing the copy again must give the same text, which also catches differences the single
    // checks above do not look at.
    EXPECT_EQ(back.Write(), f.Write());
}

// Each case pairs a spoiled text with words its refusal must contain. Fields changed before Write
// get a matching checksum from Write itself, while edits to finished text need Resummed unless the
// checksum is what should fail.
TEST_F(ReplayFiles, WhatDoesNotFitIsRefusedNamingWhy) {
    // The range has to be registered before Read runs: the sample's level 7 lies inside it, the 99
    // further down does not.
    ReplayStoreRules::AddIntRange("ReplayTestLevel", 1, 50);
    const std::string good = SampleRun().Write();
    ReplayFile other = SampleRun();
    other.game = "0.0.1-other";
    ReplayFile outOfInt = SampleRun();
    // Above 2147483647, the largest 32-bit int.
    outOfInt.store = "{\"int\":{\"KillEnemies\":3000000000},\"float\":{},\"string\":{}}";
    ReplayFile wrongType = SampleRun();
    wrongType.store = "{\"int\":{},\"float\":{},\"string\":{\"IsNew\":5}}";
    ReplayFile noSection = SampleRun();
    noSection.store = "{\"int\":{}}";
    ReplayFile watchedPastItsEnd = SampleRun();
    // One past the sample's 600 steps, the smallest value that is too large.
    watchedPastItsEnd.watchFrom = 601;
    ReplayFile pastLastLevel = SampleRun();
    pastLastLevel.store = "{\"int\":{\"ReplayTestLevel\":99},\"float\":{},\"string\":{}}";
    const struct {
        const char* what;
        std::string text;
        const char* named;
    } cases[] = {
        {"another game version", other.Write(), "recorded by game version 0.0.1-other"},
        {"another format version", Resummed(good, "sidestrike-replay 1", "sidestrike-replay 2"),
         "replay format version 2"},
        {"cut in the middle", good.substr(0, good.size() / 2), "truncated"},
        {"cut before its end line", Resummed(good, "end 600\n", ""), "truncated: the replay has no end line"},
        {"an entry edited",
         [&] {
             // Five characters replace five, so the length and the form of the entry stay right
             // and only the checksum can tell.
             std::string t = good;
             t.replace(t.find("479.5"), 5, "100.5");
             return t;
         }(),
         "edited or damaged: the checksum"},
        {"an int entry past an int", outOfInt.Write(), "store out of range: the int entry \"KillEnemies\""},
        {"a string entry holding a number", wrongType.Write(), "store out of range: the string entry \"IsNew\""},
        {"a store without its sections", noSection.Write(), "store out of range: the store has no \"float\""},
        {"a level past the last", pastLastLevel.Write(),
         "store out of range: the int entry \"ReplayTestLevel\" holds 99, outside 1 to 50"},
        {"not a replay", "{\"int\":{}}\n", "not a replay"},
        {"watched from past its end", watchedPastItsEnd.Write(), "watch-from is past the end step"},
        {"a claim of no kind", Resummed(good, "claim endless 31 31", "claim boss 31 31"), "the claim is not"},
        {"a session of other letters", Resummed(good, "session 5e551011c0ffee42", "session Z1"),
         "the session is not 8 to 64 hex digits"},
        {"an entry code no reader knows", Resummed(good, "1 u 480 541", "1 z 480 541"), "unknown entry \"z\""},
    };
    for (const auto& c : cases) {
        ReplayFile out;
        const std::string why = ReplayFile::Read(c.text, out);
        EXPECT_NE(why.find(c.named), std::string::npos) << c.what << ": " << why;
    }
}

TEST_F(ReplayFiles, SavingReplacesTheFileWholeAndLeavesNoTemporary) {
    // The process id keeps test processes running side by side out of each other's folder.
    const auto dir = std::filesystem::temp_directory_path() / ("sidestrike-replay-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "run.replay").string();
    {
        std::ofstream old(path);
        old << "an older run";
    }
    const std::string text = SampleRun().Write();
    ASSERT_EQ(ReplayFile::SaveAtomically(path, text), "");
    ReplayFile back;
    EXPECT_EQ(ReplayFile::Load(path, back), "");
    EXPECT_EQ(back.steps, 600);
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
    // The parent folder does not exist, so saving has to fail with a reason instead of creating
    // it.
    EXPECT_NE(ReplayFile::SaveAtomically((dir / "no-such-folder" / "run.replay").string(), text), "");
    std::filesystem::remove_all(dir);
}
