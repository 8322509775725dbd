/*
 * Checks which log messages reach the terminal and how they look there, against the event log,
 * which receives them all. The fixture points the logger's terminal at a temporary file, and the
 * tests read that file back as the text a person would have seen. Verbosity, the terminal and the
 * memory of lines already shown are state shared by the whole process, so the fixture resets them
 * before and after a test.
 */
#include "platform/base/log.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "support/event_capture.h"

namespace {
// The terminal as a temporary file the test reads back; stderr again afterwards.
class LogTerminal : public ::testing::Test {
protected:
    void SetUp() override {
        file_ = std::tmpfile();
        ASSERT_NE(file_, nullptr);
        Log::SetTerminal(file_);
        Log::SetVerbose(false);
        // Repeated warnings are held back, so a text shown by an earlier test in this process
        // would otherwise be missing here.
        Log::ForgetShown();
    }
    void TearDown() override {
        // The logger must let go of the file before it is closed below, or a later message would
        // be written to a closed stream.
        Log::SetTerminal(nullptr);
        Log::SetVerbose(false);
        Log::ForgetShown();
        // Null when SetUp failed to make the file; TearDown runs even then.
        if (file_) std::fclose(file_);
    }
    // Returns everything shown since SetUp, not just what is new since the last call.
    std::string Shown() {
        std::fflush(file_);
        std::rewind(file_);
        std::string out;
        char buffer[512];
        size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, file_)) > 0) out.append(buffer, n);
        // Back to the end, so later messages are appended; C also requires a reposition between
        // reading a stream and writing to it.
        std::fseek(file_, 0, SEEK_END);
        return out;
    }

    std::FILE* file_ = nullptr;
};
}  // namespace

TEST_F(LogTerminal, InfoLinesGoToTheEventLogAndReachTheTerminalOnlyWhenVerbose) {
    EventCapture log;
    Log::Info("Enemy Running");
    EXPECT_EQ(log.Logs("info"), (std::vector<std::string>{"Enemy Running"}));
    EXPECT_EQ(Shown(), "");

    Log::SetVerbose(true);
    Log::Info("Enemy Running");
    Log::Info("Enemy Running");
    EXPECT_EQ(Shown(), "info: Enemy Running\ninfo: Enemy Running\n") << "verbose shows every info line";
    // One quiet message and two verbose ones.
    EXPECT_EQ(log.Logs("info").size(), 3u);
}

TEST_F(LogTerminal, WithoutVerboseTheTerminalShowsOnlyWhatAPersonMustActOn) {
    EventCapture log;
    Log::Warning("AddCoin Routine: 518");
    Log::Error("EnemyManager: no wave 3 to create");
    Log::Warning("no audio device (no sound card); playing without sound", Log::ForPerson);
    Log::Error("PrefStore: cannot write p.json; progress is not saved, retrying", Log::ForPerson);
    EXPECT_EQ(Shown(),
              "warning: no audio device (no sound card); playing without sound\n"
              "error: PrefStore: cannot write p.json; progress is not saved, retrying\n");
    EXPECT_EQ(log.Logs("warning"), (std::vector<std::string>{"AddCoin Routine: 518",
                                                             "no audio device (no sound card); playing without sound"}))
        << "the event log has every line, whoever it is for";
    EXPECT_EQ(log.Logs("error").size(), 2u);

    Log::SetVerbose(true);
    Log::Warning("AddCoin Routine: 518");
    // This text was logged above while hidden. Being kept off the terminal must not mark it as
    // shown, or it would be held back here as a repeat.
    EXPECT_NE(Shown().find("warning: AddCoin Routine: 518\n"), std::string::npos) << "verbose shows the game's own";
}

TEST_F(LogTerminal, ARepeatedWarningOrErrorIsShownOnceButLoggedEveryTime) {
    EventCapture log;
    Log::SetVerbose(true);
    for (int frame = 0; frame < 120; ++frame) {
        Log::Warning("no drawing named \"x\" in the art library; drawn as a box");
        Log::Error("routine failed: bad index");
    }
    Log::Warning("AddCoin Routine: 524");
    Log::Warning("AddCoin Routine: 533");  // another text: shown too
    Log::Error("AddCoin Routine: 524");    // the same text at another level is another line
    EXPECT_EQ(Shown(),
              "warning: no drawing named \"x\" in the art library; drawn as a box\n"
              "error: routine failed: bad index\n"
              "warning: AddCoin Routine: 524\n"
              "warning: AddCoin Routine: 533\n"
              "error: AddCoin Routine: 524\n");
    // 120 from the loop plus the two AddCoin texts; the errors below are 120 plus one.
    EXPECT_EQ(log.Logs("warning").size(), 122u);
    EXPECT_EQ(log.Logs("error").size(), 121u);

    Log::ForgetShown();
    Log::Error("routine failed: bad index");
    // The first and last places found differ only if the line appears twice. The leading newline
    // matches the earlier copy too, since that was the second line shown.
    EXPECT_NE(Shown().rfind("\nerror: routine failed: bad index\n"),
              Shown().find("\nerror: routine failed: bad index\n"))
        << "forgotten, it shows again";
}

TEST_F(LogTerminal, EachTextTakesOneLineWhateverItHolds) {
    struct Case {
        const char* level;
        std::string text, line;
    };
    // One space replaces each control character, so a newline followed by two spaces becomes three
    // spaces, and the escape byte goes while its "[31m" stays. The two bytes of the accented
    // letter pass through unchanged.
    const Case cases[] = {
        {"error", "Resources: x.json is not valid JSON: parse error\n  at line 3",
         "error: Resources: x.json is not "
         "valid JSON: parse error   at line 3"},
        {"warning", "tab\there\rand\x1b[31m", "warning: tab here and [31m"},
        {"info", "", "info: "},
        {"warning", "caf\xc3\xa9 stays", "warning: caf\xc3\xa9 stays"},
    };
    for (const auto& c : cases) EXPECT_EQ(Log::TerminalLine(c.level, c.text), c.line) << c.text;
    Log::Warning("two\nlines", Log::ForPerson);
    EXPECT_EQ(Shown(), "warning: two lines\n");
}

TEST_F(LogTerminal, AFloodOfDifferentWarningsEndsInOneNoticeInsteadOfAFullTerminal) {
    EventCapture log;
    Log::SetVerbose(true);
    // The number makes each text different, so holding back repeats does not help here and a limit
    // on the amount shown has to.
    for (int i = 0; i < 5000; ++i) Log::Warning("StageNumber cannot show " + std::to_string(i));
    std::string shown = Shown();
    size_t lines = 0;
    for (char c : shown) lines += c == '\n';
    // The bounds are loose on purpose of the check: some lines must show and far fewer than 5000,
    // without fixing the exact limit.
    EXPECT_LT(lines, 1000u);
    EXPECT_GT(lines, 10u) << "the first ones are shown";
    EXPECT_NE(shown.find("warning: StageNumber cannot show 0\n"), std::string::npos);
    EXPECT_NE(shown.find("event log"), std::string::npos) << "the terminal says where the rest went";
    EXPECT_EQ(shown.find("StageNumber cannot show 4999"), std::string::npos);
    EXPECT_EQ(log.Logs("warning").size(), 5000u) << "the event log has every one";
}
