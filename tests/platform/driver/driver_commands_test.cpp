/*
 * Feeds single script lines through ParseScript and checks which ones the command table accepts,
 * and with what words it turns the others away. The help text is held against the usage forms and
 * summaries of the same table, so a command's parser, usage and help cannot drift apart unnoticed.
 * The table is reached through static calls and shared by the tests here: a name reserved in one
 * of them is not taken back.
 */
#include "platform/driver/driver_commands.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
// A command without arguments is its bare name, with no trailing space, so "quit" can be looked up
// in the help as it is printed.
std::string Form(const DriverCommand& c, const std::string& args) {
    return args.empty() ? c.name : c.name + " " + args;
}

// Only the verdict and the error text matter to the callers, so the parsed commands are dropped.
bool Parses(const std::string& line, std::string& error) {
    std::vector<ScriptCommand> out;
    return ParseScript(line, out, error);
}
}  // namespace

TEST(DriverCommandTable, EveryUsageFormWrittenOutParses) {
    struct Case {
        const char* line;
    };
    // These lines are written by hand and not drawn from the table: a new usage form is covered
    // only once a line for it is added here.
    for (Case c : {Case{"wait 0.5"},
                   Case{"tap left"},
                   Case{"tap right"},
                   Case{"tap 10 20"},
                   Case{"key enter"},
                   Case{"click Parent/Child"},
                   Case{"drag a b"},
                   Case{"drag 1 2 300 4"},
                   Case{"until scene name=Shop 3"},
                   Case{"until strike"},
                   Case{"ads unavailable"},
                   Case{"ads finished"},
                   Case{"ads skipped 2.5"},
                   Case{"net {\"datetime\": 1}"},
                   Case{"net status 404"},
                   Case{"net down"},
                   Case{"clock 2026-12-23T18:30:00"},
                   Case{"autoplay on"},
                   Case{"screenshot shot.png"},
                   Case{"quit"},
                   Case{"pref string K two words"},
                   Case{"pref delete K"}}) {
        std::string error;
        EXPECT_TRUE(Parses(c.line, error)) << c.line << ": " << error;
    }
}

TEST(DriverCommandTable, DragTakesTwoWidgetsOrFourPixelNumbersAndNothingElse) {
    // One word is too few for two widgets, and three or five fit neither form. "1 2 3 x" has the
    // right count of four, but its last word is not a number.
    for (const char* bad : {"drag", "drag one", "drag 1 2 3", "drag 1 2 3 x", "drag 1 2 3 4 5"}) {
        std::string error;
        EXPECT_FALSE(Parses(bad, error)) << bad;
        EXPECT_NE(error.find("drag needs two widget names or X1 Y1 X2 Y2"), std::string::npos) << bad << ": " << error;
    }
}

TEST(DriverCommandTable, AdsTakeSecondsOnTheScreenOnlyAfterAnOutcomeThatEndsThem) {
    struct Case {
        const char* line;
        const char* says;
    };
    // Each text is searched for inside the error, so a fragment is enough. A wrong outcome or one
    // word too many gives the general message; a bad number after a good outcome gets its own.
    for (Case c : {Case{"ads", "ads needs finished, skipped, failed or unavailable"},
                   Case{"ads watched 2", "ads needs finished, skipped, failed or unavailable"},
                   Case{"ads unavailable 2", "ads unavailable takes no seconds"},
                   Case{"ads failed soon", "ads failed: \"soon\" is not a number of seconds"},
                   Case{"ads finished -1", "is not a number of seconds"},
                   Case{"ads finished 1 2", "ads needs finished, skipped, failed or unavailable"}}) {
        std::string error;
        EXPECT_FALSE(Parses(c.line, error)) << c.line;
        EXPECT_NE(error.find(c.says), std::string::npos) << c.line << ": " << error;
    }
}

TEST(DriverCommandTable, AReservedCommandThatNoSubsystemClaimedIsAcceptedWithAnyArguments) {
    std::string error;
    // The refusal has to be checked before Reserve, because the same line parses from then on.
    EXPECT_FALSE(Parses("teleport 1 2", error));
    EXPECT_EQ(error, "script line 1: unknown command \"teleport\"");
    DriverCommands::Reserve("teleport");
    EXPECT_EQ(DriverCommands::Find("teleport"), nullptr) << "reserved, not carried out";
    EXPECT_TRUE(Parses("teleport 1 2", error)) << error;
    EXPECT_NE(DriverCommands::Help().find("teleport"), std::string::npos) << "--help still names it";
}

TEST(DriverCommandTable, HelpListsEveryFormWithItsSummary) {
    std::string help = DriverCommands::Help();
    for (const auto* c : DriverCommands::All()) {
        // The two leading spaces belong to the match: a form must stand indented in the help, not
        // just occur inside some sentence.
        for (const auto& args : c->usage) EXPECT_NE(help.find("  " + Form(*c, args)), std::string::npos) << c->name;
        EXPECT_NE(help.find(c->summary), std::string::npos) << c->name;
    }
}
