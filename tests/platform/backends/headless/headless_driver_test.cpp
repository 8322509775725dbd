// Runs the real program headless, the way outside checks do: options, scripts and the event log.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/base/json.h"
#include "platform/driver/script.h"
#include "support/headless_run.h"
#include "support/process.h"

namespace fs = std::filesystem;

namespace {
// Splits on newlines and drops empty lines, so "a\n\nb\n" gives two entries and the counts the
// tests make of stderr lines ignore blank ones. A line holding just spaces is kept.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line))
        if (!line.empty()) out.push_back(line);
    return out;
}

// "event k=v k2="two words"" as written in a scenario's expectations.
struct EventPattern {
    std::string event;
    std::vector<std::pair<std::string, std::string>> fields;
    std::string text;  // as written, for messages

    // The first word becomes the event name and each later word a key with its value: `tap x=600
    // note="two words"` gives event tap and the fields x → 600 and note → two words, without the
    // quotes.
    static EventPattern Parse(const std::string& spec) {
        EventPattern p;
        p.text = spec;
        std::istringstream in(spec);
        in >> p.event;
        std::string word;
        while (in >> word) {
            auto eq = word.find('=');
            // A word without '=' has eq == npos: substr(0, npos) then takes the whole word as the
            // key, and the value stays empty. The npos test has to come before eq + 1, which would
            // wrap round to 0 and repeat the key as the value.
            std::string key = word.substr(0, eq), value = eq == std::string::npos ? "" : word.substr(eq + 1);
            if (!value.empty() && value[0] == '"') {
                // The stream splits at blanks, so `note="two words"` arrives as `note="two` and
                // `words"` and is joined again here, with one space whatever stood between them.
                // The size check is for a value that starts as a lone quote: that character is
                // both first and last, but it opens the text and does not close it.
                while (value.size() < 2 || value.back() != '"') {
                    std::string more;
                    if (!(in >> more)) break;
                    value += " " + more;
                }
                value = value.substr(1, value.size() - 2);
            }
            p.fields.emplace_back(key, value);
        }
        return p;
    }
    bool Matches(const Json& line) const { return EventLineMatches(line, event, fields); }
};

// What a scenario file says about its run (the `#!` lines).
struct Expectations {
    std::vector<std::string> args;
    int exitCode = 0;
    bool checkStderr = false;
    std::string stderrText;
    std::vector<EventPattern> events, absent;
    std::vector<std::vector<std::string>> stored;             // type, key, value
    bool prefsBlocked = false;                                // a folder stands where a save writes
    std::string prefsStart;                                   // the store the run starts from, if given
    std::vector<std::pair<std::string, std::string>> assets;  // record path, replacement JSON
    // The script's lines before and after `#! restart`: the lines after it are a second start of
    // the game on the store the first run left; the events of the two runs are matched as one log.
    std::vector<std::string> firstRun, secondRun;
    bool restarts = false;

    // Sorts the file in one pass. Apart from the restart line, each non-empty line is copied to
    // the script of its run before it is looked at as an expectation, so the `#!` lines stay in
    // those scripts too. Expectations on either side of the restart go into the same lists; it
    // divides just the script lines.
    static Expectations Read(const fs::path& script) {
        Expectations e;
        for (const auto& line : Lines(ReadFile(script))) {
            // The comparison is exact: with a trailing blank the line would fall through to the
            // key handling below and be reported as an unknown expectation.
            if (line == "#! restart") {
                e.restarts = true;
                continue;
            }
            (e.restarts ? e.secondRun : e.firstRun).push_back(line);
            if (line.rfind("#!", 0) != 0) continue;
            auto colon = line.find(':');
            // Without a colon, npos - 2 is still far longer than any line and substr stops at the
            // end, so the whole rest of the line becomes the key and the value is empty.
            std::string key = line.substr(2, colon - 2);
            key.erase(0, key.find_first_not_of(' '));
            std::string value = colon == std::string::npos ? "" : line.substr(colon + 1);
            value.erase(0, value.find_first_not_of(' '));
            if (key == "args") {
                std::istringstream in(value);
                std::string w;
                while (in >> w) e.args.push_back(w);
            } else if (key == "exit") {
                // std::stoi throws on text that is no number, which fails the scenario before the
                // game is started.
                e.exitCode = std::stoi(value);
            } else if (key == "stderr") {
                e.checkStderr = true;
                e.stderrText = value;
            } else if (key == "event") {
                e.events.push_back(EventPattern::Parse(value));
            } else if (key == "no-event") {
                e.absent.push_back(EventPattern::Parse(value));
            } else if (key == "stored") {
                std::istringstream in(value);
                std::string type, name, rest;
                in >> type >> name;
                // The value is the rest of the line, not one word, so a stored string may contain
                // blanks: `string Title two words` gives {"string", "Title", "two words"}. getline
                // leaves the blank after the name in front, and the next line removes it.
                std::getline(in, rest);
                rest.erase(0, rest.find_first_not_of(' '));
                e.stored.push_back({type, name, rest});
            } else if (key == "prefs") {
                if (value == "folder")
                    e.prefsBlocked = true;
                else if (!value.empty() && value[0] == '{')
                    e.prefsStart = value;
                else
                    ADD_FAILURE() << script << ": prefs is \"folder\" or a store in JSON";
            } else if (key == "asset") {
                // Cut at the first blank only, since the JSON after it may contain blanks of its
                // own.
                auto blank = value.find(' ');
                e.assets.emplace_back(value.substr(0, blank),
                                      blank == std::string::npos ? "" : value.substr(blank + 1));
            } else {
                ADD_FAILURE() << script << ": unknown expectation \"" << key << "\"";
            }
        }
        return e;
    }
};

// Called while gtest registers the suite, before any test runs. A directory iterator gives no
// fixed order, so the names are sorted to keep the order of the tests the same on each machine.
// Each stem also becomes a test name, for which gtest accepts letters, digits and underscores.
std::vector<std::string> ScenarioNames() {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(SIDESTRIKE_SCENARIO_DIR))
        if (entry.path().extension() == ".script") names.push_back(entry.path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}

std::string Describe(const std::vector<Json>& events) {
    std::string s;
    for (const auto& e : events) s += "  " + e.dump() + "\n";
    return s;
}

// The parameter is the stem of a scenario file; the test adds the folder and ".script" again.
class DriverScenario : public ::testing::TestWithParam<std::string> {};
}  // namespace

// Reads the expectations, prepares the sandbox from them, runs the game once or twice, then checks
// in turn the exit code, stderr, the events in order, the events that must be absent and the
// stored values.
TEST_P(DriverScenario, RunsAsItsExpectationsSay) {
    fs::path script = fs::path(SIDESTRIKE_SCENARIO_DIR) / (GetParam() + ".script");
    Expectations want = Expectations::Read(script);
    HeadlessSandbox box;
    // The script path must stay at index 4: a scenario with a restart replaces args[4] before each
    // of its two runs. Further options are therefore appended, never put in front.
    std::vector<std::string> args{"--headless", "--seed", "1", "--script", script.string()};
    args.insert(args.end(), want.args.begin(), want.args.end());
    if (!want.assets.empty()) {
        // A copy of the game's assets with the named records replaced.
        fs::copy(SIDESTRIKE_ASSETS_DIR, box.dir / "assets", fs::copy_options::recursive);
        // The stream creates the file but no folders, so a record path has to lie in a folder that
        // the copied assets already have. An existing record is overwritten whole.
        for (const auto& [path, json] : want.assets) std::ofstream(box.dir / "assets" / (path + ".json")) << json;
        args.insert(args.end(), {"--assets", (box.dir / "assets").string()});
    }
    // A folder where a save writes its temporary file: the store itself may be a file (--prefs
    // refuses a folder), but no save can succeed.
    if (want.prefsBlocked) fs::create_directories(box.dir / "prefs.json.tmp");
    // Written once, before the first run. It is not written again before a second start, which has
    // to find what the first run left.
    if (!want.prefsStart.empty()) std::ofstream(box.dir / "prefs.json") << want.prefsStart;
    // Puts back the newlines that Lines() took off. Blank lines are gone by now, so after a
    // restart split a line number in a script error counts the non-empty lines of that part, not
    // the lines of the scenario file.
    auto joined = [](const std::vector<std::string>& lines) {
        std::string text;
        for (const auto& l : lines) text += l + "\n";
        return text;
    };
    if (want.restarts) args[4] = box.Write("first.script", joined(want.firstRun));
    HeadlessRun run = box.Run(args);
    if (want.restarts) {
        // The expected exit code of the scenario belongs to the second start; the first must end
        // with 0. Being an EXPECT, a failure here still lets the second run go ahead and report.
        EXPECT_EQ(run.exitCode, 0) << "the run before the restart; stderr:\n" << run.err;
        args[4] = box.Write("second.script", joined(want.secondRun));
        HeadlessRun again = box.Run(args);
        // The first run's events go in front, so an `event:` list can begin before the restart and
        // end after it. Exit code, stderr and store are those of the second run.
        again.events.insert(again.events.begin(), run.events.begin(), run.events.end());
        run = again;
    }

    EXPECT_EQ(run.exitCode, want.exitCode) << "stderr:\n" << run.err;
    std::vector<std::string> errLines = Lines(run.err);
    if (want.checkStderr) {
        // One failure line of the driver; anything else is the log's echo, which the event log holds.
        std::vector<std::string> failures;
        // rfind with position 0 can match at the start of the line and nowhere else, which makes
        // it a prefix test.
        for (const auto& l : errLines)
            if (l.rfind("sidestrike:", 0) == 0)
                failures.push_back(l);
            else
                EXPECT_TRUE(l.rfind("warning: ", 0) == 0 || l.rfind("error: ", 0) == 0) << "stderr:\n" << run.err;
        // An ASSERT, because failures[0] below needs an element to read.
        ASSERT_EQ(failures.size(), 1u) << "stderr:\n" << run.err;
        EXPECT_NE(failures[0].find(want.stderrText), std::string::npos) << "stderr:\n" << run.err;
    } else {
        for (const auto& l : errLines) EXPECT_NE(l.rfind("sidestrike:", 0), 0u) << "driver failure: " << l;
    }

    // The position moves forward through the log and never back. With the log A B A, the patterns
    // A, A match entries 0 and 2, while B, B fails: the step past a match keeps one log line from
    // serving two patterns. Events between two matches are allowed.
    size_t at = 0;
    for (const auto& pattern : want.events) {
        while (at < run.events.size() && !pattern.Matches(run.events[at])) ++at;
        // With the log used up, each later pattern would fail as well, so the first one missing is
        // reported and the loop ends.
        if (at == run.events.size()) {
            ADD_FAILURE() << "no `" << pattern.text << "` (in order) in the log:\n" << Describe(run.events);
            break;
        }
        ++at;
    }
    // These are held against the whole log, both runs of a restart included, wherever the matched
    // events stand.
    for (const auto& pattern : want.absent)
        for (const auto& e : run.events) EXPECT_FALSE(pattern.Matches(e)) << "unexpected " << e.dump();

    if (!want.stored.empty()) {
        ASSERT_FALSE(run.prefs.is_null()) << "the run never saved the store";
        const Json& store = run.prefs;
        ASSERT_FALSE(store.is_discarded()) << "the store file does not parse";
        for (const auto& s : want.stored) {
            const Json& section = store[s[0]];
            ASSERT_TRUE(section.contains(s[1])) << s[1] << " not stored as " << s[0] << ": " << store.dump();
            // Strings must be equal exactly. Values of the other types are compared as numbers
            // with a small tolerance, because the scenario writes them as decimal text.
            if (s[0] == "string")
                EXPECT_EQ(section[s[1]], s[2]);
            else
                EXPECT_NEAR(section[s[1]].get<double>(), std::stod(s[2]), 1e-6);
        }
    }
}

// The file stem is the last part of the test's name, so a gtest filter can pick a single scenario.
INSTANTIATE_TEST_SUITE_P(Scenarios, DriverScenario, ::testing::ValuesIn(ScenarioNames()),
                         [](const ::testing::TestParamInfo<std::string>& instance) { return instance.param; });

TEST(Driver, WithoutAScriptRunsForTheGivenSecondsAndLogsToStdout) {
    HeadlessSandbox box;
    HeadlessRun run = box.Run({"--headless", "--seconds", "1", "--events", "-", "--prefs", box.Path("p.json")}, false);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    std::vector<std::string> lines = Lines(run.out);
    // The first and last entries are parsed next, so an empty output has to stop the test here.
    ASSERT_GE(lines.size(), 2u) << run.out;
    Json first = Json::parse(lines.front()), last = Json::parse(lines.back());
    bool sawScene = false;
    // Once a scene event is found the || no longer parses, so lines after it are not checked for
    // being JSON here. A line without an event field counts as no match instead of throwing.
    for (const auto& l : lines) sawScene = sawScene || Json::parse(l).value("event", "") == "scene";
    EXPECT_TRUE(sawScene) << run.out;
    EXPECT_EQ(last["event"], "quit");
    // One second at 60 frames a second: the quit event carries frame 60 and a time of 1.0.
    EXPECT_EQ(last["frame"], 60);
    EXPECT_NEAR(last["t"].get<double>(), 1.0, 1e-3);
    for (const char* field : {"t", "frame", "event"}) EXPECT_TRUE(first.contains(field)) << field;
}

TEST(Driver, AnEventLogThatCannotBeWrittenFailsTheRunWithOneLine) {
    // Linux's /dev/full can be opened, but each write to it fails with "No space left on device",
    // so the test reaches the write error and not the open error.
    if (!fs::exists("/dev/full")) GTEST_SKIP() << "needs /dev/full";
    HeadlessSandbox box;
    HeadlessRun run =
        box.Run({"--headless", "--seconds", "1", "--events", "/dev/full", "--prefs", box.Path("p.json")}, false);
    EXPECT_EQ(run.exitCode, 1);
    std::vector<std::string> lines = Lines(run.err);
    ASSERT_EQ(lines.size(), 1u) << run.err;
    EXPECT_EQ(lines[0], "sidestrike: cannot write the event log \"/dev/full\": No space left on device");
}

TEST(Driver, AScriptPastTheSizeLimitIsRefusedBeforeTheGameStarts) {
    HeadlessSandbox box;
    // One byte over the limit is the smallest size to be refused. The message below spells the
    // limit out as 4194304 (4 × 1024 × 1024), so a change of MaxScriptBytes needs a change there
    // too.
    std::vector<std::string> sources{box.Write("big.script", std::string(MaxScriptBytes + 1, '#'))};
    if (fs::exists("/dev/zero")) sources.push_back("/dev/zero");  // endless: never read to its end
    for (const std::string& script : sources) {
        HeadlessRun run = box.Run({"--headless", "--script", script});
        EXPECT_EQ(run.exitCode, 1) << script;
        std::vector<std::string> lines = Lines(run.err);
        ASSERT_EQ(lines.size(), 1u) << run.err;
        EXPECT_EQ(lines[0], "sidestrike: the script \"" + script + "\" is longer than the limit of 4194304 bytes");
        EXPECT_TRUE(run.events.empty()) << "nothing ran";
    }
}

TEST(Driver, ScriptFromStandardInput) {
    HeadlessSandbox box;
    const std::string script = box.Write("in.script", "tap left\nquit\n");
    HeadlessRun run =
        box.Run({"--headless", "--script", "-", "--events", "-", "--prefs", box.Path("p.json")}, false, script);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // A search in the raw text, not in parsed JSON: it relies on the log being written without
    // blanks around the colon.
    EXPECT_NE(run.out.find("\"event\":\"tap\""), std::string::npos) << run.out;
}

TEST(Driver, BadCommandLinesFailWithOneLine) {
    struct Case {
        std::vector<std::string> args;
        const char* mentions;
    };
    HeadlessSandbox box;
    std::filesystem::create_directories(box.dir / "empty");  // an assets folder with nothing in it
    // Each command line must end with exit code 1, one line on stderr naming the culprit, and
    // nothing on stdout. Of the numbers, 18446744073709551616 is 2^64, one more than an unsigned
    // 64-bit seed can hold; "inf" and "nan" are spellings that the standard floating-point parsers
    // accept, and 1e20 is an ordinary double, so being readable as a number is not enough.
    for (const Case& c :
         {Case{{"--headless", "--bogus"}, "--bogus"}, Case{{"--headless", "--seconds"}, "--seconds"},
          Case{{"--headless", "--seconds", "soon"}, "soon"}, Case{{"--headless", "--seed", "-3"}, "-3"},
          Case{{"--headless", "--screen", "wide"}, "wide"},
          Case{{"--headless", "--script", "/no/such/script"}, "/no/such/script"},
          Case{{"--headless", "--script", box.dir.string()}, "cannot read the script"},
          Case{{"--headless", "--seconds", "inf"}, "inf"}, Case{{"--headless", "--seconds", "1e20"}, "1e20"},
          Case{{"--headless", "--seconds", "nan"}, "nan"},
          Case{{"--headless", "--seed", "18446744073709551616"}, "18446744073709551616"},
          Case{{"--headless", "--clock", "garbage"}, "--clock garbage"},
          Case{{"--headless", "--assets", "/no/such/folder", "--seconds", "1"}, "no assets folder"},
          Case{{"--headless", "--assets", (box.dir / "empty").string(), "--seconds", "1"},
               "has no records in Waves, Weapons, Players, Skills, Skeletons, Sounds, Music, Boss"},
          Case{{"--headless", "--scene", "NoSuchScene", "--seconds", "1"}, "NoSuchScene"}}) {
        HeadlessRun run = box.Run(c.args);
        EXPECT_EQ(run.exitCode, 1) << c.mentions;
        EXPECT_EQ(Lines(run.err).size(), 1u) << run.err;
        EXPECT_NE(run.err.find(c.mentions), std::string::npos) << run.err;
        EXPECT_TRUE(run.out.empty()) << run.out;
    }
}

TEST(Driver, ScriptNumbersTheScreenCannotTakeFailTheRunWithTheirLine) {
    // Pixels are checked against the screen of the run; the left and right halves keep their sides.
    struct Case {
        const char* script;
        int exitCode;
        const char* mentions;  // in the one failure line, "" for none
    };
    HeadlessSandbox box;
    // Pixels count from 0, so on a 1920x1080 screen 1919 1079 is the last corner that can be
    // tapped, and x = 1920 or y = 1080 is the first value outside.
    for (Case c : {Case{"tap 1919 1079\n", 0, ""}, Case{"tap 1920 10\n", 1, "script line 1: tap 1920 10: off the"},
                   Case{"tap 10 1080\n", 1, "off the 1920x1080 screen"},
                   Case{"tap 300000000 10\n", 1, "off the 1920x1080 screen"}}) {
        std::ofstream(box.dir / "s.script") << c.script;
        HeadlessRun run = box.Run({"--headless", "--seconds", "5", "--script", (box.dir / "s.script").string()});
        EXPECT_EQ(run.exitCode, c.exitCode) << c.script << run.err;
        std::vector<std::string> lines = Lines(run.err);
        if (*c.mentions) {
            ASSERT_EQ(lines.size(), 1u) << run.err;
            EXPECT_NE(lines[0].find(c.mentions), std::string::npos) << lines[0];
        } else {
            EXPECT_TRUE(lines.empty()) << run.err;
        }
    }
}

TEST(Driver, TheSameSeedAndScriptGiveTheSameLog) {
    HeadlessSandbox box;
    std::ofstream(box.dir / "s.script") << "tap left\nwait 0.5\ntap right\n";
    auto events = [&] {
        HeadlessRun run = box.Run({"--headless", "--seed", "77", "--script", (box.dir / "s.script").string()});
        // The two runs share the sandbox, so the store is removed to give the second the same
        // start as the first.
        fs::remove(box.Path("prefs.json"));
        return run.events;
    };
    std::vector<Json> a = events(), b = events();
    // Two empty logs would be equal as well, so the comparison means something only if events were
    // logged.
    ASSERT_FALSE(a.empty());
    EXPECT_EQ(a, b);
}

TEST(Driver, AStoreFromAnEarlierRunIsReadBack) {
    // One sandbox for both runs: the second starts on the store that the first saved when it quit.
    HeadlessSandbox box;
    // A key the game does not reset at launch ("Wincount" is zeroed before the first battle).
    std::ofstream(box.dir / "write.script") << "pref int DriverCheck 9\n";
    std::ofstream(box.dir / "check.script") << "wait 0.1\n";
    HeadlessRun first = box.Run({"--headless", "--script", (box.dir / "write.script").string()});
    ASSERT_EQ(first.exitCode, 0) << first.err;
    EXPECT_EQ(first.prefs["int"]["DriverCheck"], 9) << "saved on quit";
    HeadlessRun second = box.Run({"--headless", "--script", (box.dir / "check.script").string()});
    EXPECT_EQ(second.exitCode, 0);
    for (const auto& e : second.events)
        EXPECT_NE(e.value("event", ""), "prefs_saved") << "nothing changed, nothing saved";
}
