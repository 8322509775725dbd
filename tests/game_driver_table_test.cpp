// The driver's command table as the game carries it: the engine's own commands, its services'
// and the game's (autoplay), as the README, --help and scripts see them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/driver/driver_commands.h"
#include "platform/driver/script.h"
#include "support/headless_run.h"
#include "support/script_error.h"

namespace {
// An empty argument form stands for the command used alone and leaves no trailing blank.
std::string Form(const DriverCommand& c, const std::string& args) {
    return args.empty() ? c.name : c.name + " " + args;
}

// The README's command paragraph as the table writes it.
std::string ParagraphFromTable() {
    std::string list;
    for (const auto* c : DriverCommands::All()) {
        std::string forms;
        // Each form gets its own backquotes. A command x with the forms "a" and "b" and the
        // summary "s" comes out as `x a` or `x b`: s, and the next command follows after a
        // semicolon.
        for (const auto& args : c->usage) forms += (forms.empty() ? "`" : " or `") + Form(*c, args) + "`";
        list += (list.empty() ? "" : "; ") + forms + ": " + c->summary;
    }
    std::string paragraph = "Driver script commands, one a line (`#` starts a comment), as `--help` lists them: ";
    paragraph += list;
    paragraph += ". A failing command prints one line and the driver exits 1; otherwise it exits 0.";
    return paragraph;
}

// The README paragraph that starts with `opening`, its lines joined by single blanks.
std::string ReadmeParagraph(const std::string& opening) {
    // The README is looked for two directories above the scenario directory. The path must not end
    // in a slash, which would use up one of the two steps.
    std::ifstream in(std::filesystem::path(SIDESTRIKE_SCENARIO_DIR).parent_path().parent_path() / "README.md");
    EXPECT_TRUE(in) << "README.md not found";
    std::string line, text;
    bool inside = false;
    while (std::getline(in, line)) {
        // Lines are passed over until one starts with the opening; from there on each line belongs
        // to the paragraph until a blank one or the end of the file.
        if (!inside && line.rfind(opening, 0) != 0) continue;
        if (inside && line.find_first_not_of(" \t") == std::string::npos) break;
        inside = true;
        // Splitting into words drops line breaks, indents and double blanks, so the README may be
        // wrapped freely.
        std::istringstream words(line);
        std::string w;
        while (words >> w) text += (text.empty() ? "" : " ") + w;
    }
    // Empty when no line starts with the opening, which then shows up as a mismatch in the caller.
    return text;
}

}  // namespace

TEST(DriverCommandTable, TheReadmeListsExactlyTheTablesCommandsWithTheirUsage) {
    // Only the README's side has its blanks evened out. A double blank or a line break in a table
    // summary would therefore never match.
    EXPECT_EQ(ReadmeParagraph("Driver script commands, one a line"), ParagraphFromTable())
        << "README.md's paragraph should read (wrapped as you like):\n"
        << ParagraphFromTable();
}

TEST(DriverCommandTable, EveryEntryIsCompleteAndEveryReservedCommandIsCarriedOutInTheFullGame) {
    std::set<std::string> names;
    for (const auto* c : DriverCommands::All()) {
        names.insert(c->name);
        EXPECT_FALSE(c->usage.empty()) << c->name;
        EXPECT_FALSE(c->summary.empty()) << c->name;
        // Both are needed: an entry without a check or a run function could be listed in the help
        // but not be used from a script.
        EXPECT_TRUE(c->check) << c->name;
        EXPECT_TRUE(c->run) << c->name;
    }
    // Names are written out here rather than taken from the table, so a command that drops out of
    // it is noticed.
    for (const char* designed : {"wait", "tap", "key", "click", "drag", "until", "ads", "net", "clock", "autoplay",
                                 "reaction", "screenshot", "quit", "pref"})
        EXPECT_EQ(names.count(designed), 1u) << designed << " is not in the table";
    // A reserved name is known even when no entry carries it out, so the two lookups are checked
    // separately.
    for (const char* reserved : {"ads", "net", "clock", "autoplay"}) {
        EXPECT_TRUE(DriverCommands::IsReserved(reserved)) << reserved;
        EXPECT_NE(DriverCommands::Find(reserved), nullptr) << reserved << " is reserved but nothing carries it out";
    }
}

TEST(Driver, VersionAndHelpPrintAndExitCleanly) {
    HeadlessSandbox box;
    HeadlessRun version = box.Run({"--version"}, false);
    EXPECT_EQ(version.exitCode, 0);
    const std::string expected = "sidestrike " SIDESTRIKE_VERSION "\n";
    EXPECT_EQ(version.out, expected);
    EXPECT_TRUE(version.err.empty());

    HeadlessRun help = box.Run({"--help"}, false);
    EXPECT_EQ(help.exitCode, 0);
    for (const char* option : {"--headless", "--script", "--events", "--prefs", "--seed", "--seconds", "--scene",
                               "--screen", "--autoplay", "--clock", "--assets", "--version", "--help"})
        EXPECT_NE(help.out.find(option), std::string::npos) << option << " missing from --help";
    // The whole help text of the table has to appear in one piece, so a new command shows up here
    // without a change to this test.
    EXPECT_NE(help.out.find(DriverCommands::Help()), std::string::npos) << "the script commands, from their table";
}

TEST(DriverScript, TheAutoplayCommandTakesOnOrOff) {
    EXPECT_NE(ScriptErrorOf("autoplay yes\n").find("script line 1: autoplay needs on or off"), std::string::npos);
}

TEST(DriverScript, TheReactionCommandTakesSecondsUpToTenOrOff) {
    EXPECT_NE(ScriptErrorOf("reaction\n").find("script line 1: reaction needs seconds from 0 to 10, or off"),
              std::string::npos);
    // Just above the upper limit, then a word that is no number; both must get the same message as
    // a missing value.
    EXPECT_NE(ScriptErrorOf("reaction 10.5\n").find("reaction needs seconds"), std::string::npos);
    EXPECT_NE(ScriptErrorOf("reaction soon\n").find("reaction needs seconds"), std::string::npos);
    std::vector<ScriptCommand> lines;
    std::string error;
    // Zero is a valid reaction time and not another way to write off.
    EXPECT_TRUE(ParseScript("reaction 0.4\nreaction 0\nreaction off\n", lines, error)) << error;
}
