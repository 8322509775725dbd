/*
 * Turns script text into commands with ParseScript and checks the fields it fills in, or the one
 * error it reports. Good scripts go through Parsed, bad ones through ScriptErrorOf, and nothing is
 * carried out: the checks show that mistakes in names, numbers, dates and line lengths are found
 * while reading. Line numbers are part of the contract, since the error text leads a script's
 * writer back to the line at fault.
 */
#include "platform/driver/script.h"
#include "support/script_error.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
// A failed parse is reported with its error but does not stop the test, so callers that index into
// the result assert its size first.
std::vector<ScriptCommand> Parsed(const std::string& text) {
    std::vector<ScriptCommand> out;
    std::string error;
    EXPECT_TRUE(ParseScript(text, out, error)) << error;
    return out;
}
}  // namespace

TEST(DriverScript, CommentsAndBlankLinesAreSkippedAndLinesKeepTheirNumbers) {
    auto script = Parsed("# set-up\n\nwait 1.5   # settle\n  tap left\n#! event: x\nquit\n");
    ASSERT_EQ(script.size(), 3u);
    EXPECT_EQ(script[0].name, "wait");
    EXPECT_DOUBLE_EQ(script[0].seconds, 1.5);
    EXPECT_EQ(script[0].line, 3);
    EXPECT_EQ(script[1].args, (std::vector<std::string>{"left"}));
    EXPECT_EQ(script[2].line, 6);
}

TEST(DriverScript, UntilTakesFieldsAndAnOptionalTimeOut) {
    // Words with "=" become fields, whose values stay text, and a bare number at the end is the
    // time-out. In the second line side and hit are the two fields and 4.5 the seconds.
    auto script = Parsed("until scene name=MainMenu\nuntil strike side=-1 hit=true 4.5\n");
    ASSERT_EQ(script.size(), 2u);
    EXPECT_EQ(script[0].event, "scene");
    EXPECT_EQ(script[0].fields.at("name"), "MainMenu");
    EXPECT_DOUBLE_EQ(script[0].timeout, 30) << "the default time-out";
    EXPECT_EQ(script[1].fields.size(), 2u);
    EXPECT_DOUBLE_EQ(script[1].timeout, 4.5);
}

TEST(DriverScript, NetworkAnswersKeepTheirWholeBody) {
    // A body is one argument, spaces included, and a "#" inside it does not start a comment,
    // unlike the one after "wait 1.5" above. Cutting there would leave broken JSON.
    auto script = Parsed("net {\"datetime\": \"2026-12-23T18:30:00#x\"}\nnet status 503\nnet down\n");
    ASSERT_EQ(script.size(), 3u);
    EXPECT_EQ(script[0].args, (std::vector<std::string>{"{\"datetime\": \"2026-12-23T18:30:00#x\"}"}));
    EXPECT_EQ(script[1].args, (std::vector<std::string>{"status", "503"}));
    EXPECT_EQ(script[2].args, (std::vector<std::string>{"down"}));
}

TEST(DriverScript, StoreSetUpCommandsAreChecked) {
    auto script =
        Parsed("pref int COIN_KEY 500\npref float x -1.5\npref string Current_Weapon Red Katana\npref delete x\n");
    ASSERT_EQ(script.size(), 4u);
    // The value is split at its space like other words: string, Current_Weapon, Red, Katana.
    // Whoever carries the command out has to join the words from the third on.
    EXPECT_EQ(script[2].args.size(), 4u);
    // Numbers must be whole words of the named type: "1.5y" has a letter left over, and
    // 99999999999 is past the range of a 32-bit int. An unknown type and a missing key or value
    // are refused as well.
    for (const char* bad : {"pref int COIN_KEY lots", "pref int", "pref bool x 1", "pref delete", "pref float x 1.5y",
                            "pref int x 99999999999"})
        EXPECT_NE(ScriptErrorOf(bad).find("pref"), std::string::npos) << bad;
}

TEST(DriverScript, MistakesAreReportedWithTheirLineBeforeAnythingRuns) {
    struct Case {
        const char* text;
        const char* error;
    };
    // Expected texts are fragments, with the line prefix where the number matters. The number
    // cases cover what a plain conversion would let through: inf and nan, 1e400 which overflows a
    // double, and 1e20 which is finite but too long for a wait. Dates are checked against the
    // calendar, so 30 February and hour 24 fail although their digits have the right shape.
    for (Case c : {Case{"wait\n", "script line 1: wait needs one number of seconds"},
                   Case{"tap left\ntap middle\n", "script line 2: tap needs left, right or X Y"},
                   Case{"tap -5 10\n", "script line 1: tap needs"},
                   Case{"key f13\n", "script line 1: key needs one of"},
                   Case{"click\n", "script line 1: click needs one widget name"},
                   Case{"until\n", "script line 1: until needs an event name"},
                   Case{"until scene soon\n", "\"soon\" is neither key=value nor a time-out"},
                   Case{"ads maybe\n", "ads needs finished, skipped, failed or unavailable"},
                   Case{"clock today\n", "clock needs an ISO date"},
                   Case{"wait 1\nclock 2026-13-01T10:00:00\n",
                        "script line 2: clock: \"2026-13-01T10:00:00\" is not an ISO date and time"},
                   Case{"clock 2026-02-30T10:00:00\n", "script line 1: clock: \"2026-02-30T10:00:00\" is not"},
                   Case{"clock 2026-12-23T24:00:00\n", "script line 1: clock: \"2026-12-23T24:00:00\" is not"},
                   Case{"quit now\n", "quit takes nothing more"},
                   Case{"net\n", "script line 1: net needs BODY, status N or down"},
                   Case{"net status soon\n", "net status needs a number"},
                   Case{"net status 1e10\n", "net status needs a number from 100 to 999"},
                   Case{"net status 20.5\n", "net status needs a number from 100 to 999"},
                   Case{"wait 1e20\n", "script line 1: wait needs one number of seconds"},
                   Case{"wait inf\n", "script line 1: wait needs one number of seconds"},
                   Case{"wait nan\n", "script line 1: wait needs one number of seconds"},
                   Case{"tap 1e400 10\n", "script line 1: tap needs"},
                   Case{"tap 10 inf\n", "script line 1: tap needs"},
                   Case{"until scene 1e20\n", "\"1e20\" is neither key=value nor a time-out"},
                   Case{"screenshot a.png b.png\n", "screenshot needs one file name"},
                   Case{"\n\n\njump\n", "script line 4: unknown command \"jump\""}}) {
        // Searching for the fragment leaves the rest of the wording free to change.
        EXPECT_NE(ScriptErrorOf(c.text).find(c.error), std::string::npos) << c.text << " -> " << ScriptErrorOf(c.text);
    }
}

TEST(DriverScript, ALineLongerThanTheLimitIsRefusedWithItsNumber) {
    // The "#" and the x's together make exactly the limit, so the line break is not counted. The
    // line is a comment, yet it must be measured like the others.
    const std::string atLimit = "#" + std::string(MaxScriptLineBytes - 1, 'x') + "\n";
    EXPECT_TRUE(Parsed(atLimit + "wait 1\n").size() == 1u);
    // Four bytes past the limit because of "net ". The expected message spells out 262144, so a
    // change of MaxScriptLineBytes has to be made there as well.
    const std::string past = "net " + std::string(MaxScriptLineBytes, 'x') + "\n";
    EXPECT_EQ(ScriptErrorOf("wait 1\n" + past), "script line 2: longer than the limit of 262144 bytes");
}
