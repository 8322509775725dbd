// What the program prints on the terminal while it runs: the event log has every log line, the
// terminal only what a person needs.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "platform/base/json.h"
#include "support/headless_run.h"

namespace {
// Blank lines are dropped, so empty output gives an empty vector.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) out.push_back(line);
    return out;
}

// Entries keep the order in which they were logged, which lets a test compare the first warning
// with the third. An entry without a level reads as "" and matches no named level.
std::vector<std::string> Logged(const HeadlessRun& run, const std::string& level) {
    std::vector<std::string> out;
    for (const Json& e : run.Of("log"))
        if (e.value("level", "") == level) out.push_back(e.value("text", ""));
    return out;
}

// Compares whole lines, so a text that is only part of a longer line is not counted.
size_t Count(const std::vector<std::string>& lines, const std::string& line) {
    size_t n = 0;
    for (const auto& l : lines) n += l == line;
    return n;
}
}  // namespace

TEST(Terminal, InfoLinesStayInTheEventLogUnlessVerbose) {
    HeadlessSandbox box;
    // Both runs share these arguments, seed included, so --verbose is the only difference between
    // them.
    const std::vector<std::string> args{"--headless", "--seed", "1", "--scene", "GamePlay", "--seconds", "3"};
    HeadlessRun quiet = box.Run(args);
    ASSERT_EQ(quiet.exitCode, 0) << quiet.err;
    const std::vector<std::string> infos = Logged(quiet, "info");
    // With no info entries the loops below would have nothing to check and would pass.
    ASSERT_FALSE(infos.empty()) << "a battle's first seconds log info lines";
    // rfind with position 0 looks only at the start of the line, so "info: " further along does
    // not count.
    for (const auto& line : Lines(quiet.err)) EXPECT_NE(line.rfind("info: ", 0), 0u) << line;
    // Searches for the bare text as well, which catches an info line printed without its prefix.
    for (const auto& text : infos) EXPECT_EQ(quiet.err.find(text), std::string::npos) << text;

    std::vector<std::string> verboseArgs = args;
    verboseArgs.push_back("--verbose");
    HeadlessRun verbose = box.Run(verboseArgs);
    ASSERT_EQ(verbose.exitCode, 0) << verbose.err;
    const std::vector<std::string> shown = Lines(verbose.err);
    // At least once, because the same text may be logged more than once in a run.
    for (const auto& text : Logged(verbose, "info")) EXPECT_GE(Count(shown, "info: " + text), 1u) << text;
}

TEST(Terminal, TheGamesOwnWarningsStayInTheEventLogUnlessVerboseAndThenShowOnce) {
    HeadlessSandbox box;
    // A number the store cannot keep is refused with a warning, each time it is set.
    const std::string script = box.Write("s.script",
                                         "pref float Broken nan\nwait 0.1\npref float Broken nan\n"
                                         "pref float Broken nan\n");
    HeadlessRun quiet = box.Run({"--headless", "--script", script});
    ASSERT_EQ(quiet.exitCode, 0) << quiet.err;
    // The log must hold all three refusals. This also shows that the script ran to its end, so the
    // empty terminal output means the warnings were held back.
    ASSERT_EQ(Logged(quiet, "warning").size(), 3u);
    EXPECT_EQ(quiet.err, "") << "nothing a person must act on";

    HeadlessRun run = box.Run({"--headless", "--script", script, "--verbose"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::vector<std::string> warnings = Logged(run, "warning");
    ASSERT_EQ(warnings.size(), 3u);
    // The first and last refusals, set at different times, must read alike, or counting one text
    // below would prove nothing about repeats.
    EXPECT_EQ(warnings[0], warnings[2]);
    const std::vector<std::string> shown = Lines(run.err);
    // Three equal entries in the log become a single line on the terminal.
    EXPECT_EQ(Count(shown, "warning: " + warnings[0]), 1u) << run.err;
}

TEST(Terminal, AWonLevelsAwardsPrintNothingAndASaveThatFailsIsTold) {
    HeadlessSandbox box;
    const std::string script = box.Write("win.script",
                                         "pref int FIRSTTIME 1\npref string IsNew {\"value\":false}\n"
                                         "until dialog name=WinDialog 200\nwait 3\nquit\n");
    HeadlessRun win = box.Run({"--headless", "--seed", "1", "--scene", "GamePlay", "--autoplay", "--script", script});
    ASSERT_EQ(win.exitCode, 0) << win.err;
    bool awarded = false;
    // One matching entry is enough. It proves that coins were awarded, so the empty terminal
    // output checked next is not just the result of a level that was never won.
    for (const auto& text : Logged(win, "warning")) awarded |= text.rfind("AddCoin Routine: ", 0) == 0;
    EXPECT_TRUE(awarded) << "the count-up logs its awards";
    EXPECT_EQ(win.err, "");

    std::filesystem::create_directories(box.dir / "blocked.tmp");  // a folder where a save writes first
    // The store is named "blocked", so the folder made above occupies the name its temporary file
    // needs and the save fails.
    HeadlessRun blocked = box.Run({"--headless", "--seconds", "2", "--prefs", (box.dir / "blocked").string(),
                                   "--script", box.Write("set.script", "pref int Wincount 1\nwait 1.5\n")},
                                  false);
    bool told = false;
    // Only the message is required here; the exit code of this run is not checked.
    for (const auto& line : Lines(blocked.err)) told |= line.rfind("error: PrefStore: ", 0) == 0;
    EXPECT_TRUE(told) << blocked.err;
}
