/*
 * Checks how command-line words become an AppOptions, and that the parser, the usage text and the
 * README agree on which options exist. Parsing is tested from both sides: a full list of good
 * words whose values must land in their fields, and a table of bad ones, each of which must fail
 * with a one-line error naming the trouble. The README test reduces both documents to sorted name
 * lists through one helper, so that they are compared as wholes.
 */
#include "platform/app/app_options.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

TEST(CommandLine, EveryOptionIsRead) {
    AppOptions o;
    std::string error;
    // The words begin at the first option: Parse is given no program name in front of them.
    ASSERT_TRUE(AppOptions::Parse({"--headless",
                                   "--script",
                                   "s.txt",
                                   "--events",
                                   "-",
                                   "--prefs",
                                   "/tmp/p.json",
                                   "--seed",
                                   "42",
                                   "--seconds",
                                   "2.5",
                                   "--scene",
                                   "Shop",
                                   "--screen",
                                   "1280x720",
                                   "--autoplay",
                                   "--clock",
                                   "2026-12-23T18:30:00",
                                   "--verbose",
                                   "--world-time",
                                   "http://127.0.0.1:8080",
                                   "--scores",
                                   "http://127.0.0.1:8733"},
                                  o, error))
        << error;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.script, "s.txt");
    EXPECT_EQ(o.events, "-");
    EXPECT_EQ(o.prefs, "/tmp/p.json");
    EXPECT_EQ(o.seed, 42u);
    EXPECT_DOUBLE_EQ(*o.seconds, 2.5);
    EXPECT_EQ(o.scene, "Shop");
    EXPECT_EQ(o.screenWidth, 1280);
    EXPECT_EQ(o.screenHeight, 720);
    EXPECT_TRUE(o.autoplay);
    EXPECT_EQ(o.clock, "2026-12-23T18:30:00");
    EXPECT_TRUE(o.verbose);
    EXPECT_EQ(o.worldTime, "http://127.0.0.1:8080");
    EXPECT_EQ(o.scores, "http://127.0.0.1:8733");

    // An empty list is a valid command line. The seed and the seconds must then hold no value at
    // all, so that an option left out can be told from one given as 0.
    AppOptions none;
    ASSERT_TRUE(AppOptions::Parse({}, none, error));
    EXPECT_FALSE(none.headless);
    EXPECT_FALSE(none.seed.has_value());
    EXPECT_FALSE(none.seconds.has_value());
}

TEST(CommandLine, BadOptionsGiveOneReadableLineNamingTheProblem) {
    struct Case {
        std::vector<std::string> args;
        // Text the error must contain. Where it holds quotation marks, the message has to quote
        // the offending word back.
        const char* mentions;
    };
    // Some rows guard against lenient number reading: "-1" must not wrap round to a large unsigned
    // seed, an empty value is given but is no number, and "1920x1080x3" would pass a reader that
    // stopped after the second number.
    for (const Case& c :
         {Case{{"--fast"}, "unknown option \"--fast\""}, Case{{"--script"}, "--script needs a value"},
          Case{{"--seed", "x1"}, "\"x1\""}, Case{{"--seed", "-1"}, "\"-1\""}, Case{{"--seconds", "-2"}, "\"-2\""},
          Case{{"--seconds", ""}, "--seconds"}, Case{{"--screen", "1920"}, "WIDTHxHEIGHT"},
          Case{{"--screen", "10x10"}, "\"10x10\""}, Case{{"--screen", "1920x1080x3"}, "\"1920x1080x3\""},
          Case{{"--world-time"}, "--world-time needs a value"},
          Case{{"--world-time", "ftp://time.example"}, "\"ftp://time.example\""},
          Case{{"--world-time", "127.0.0.1:80"}, "http or https"}, Case{{"--scores"}, "--scores needs a value"},
          Case{{"--scores", "scores.example:8733"}, "\"scores.example:8733\""}}) {
        AppOptions o;
        std::string error;
        EXPECT_FALSE(AppOptions::Parse(c.args, o, error)) << c.mentions;
        EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << "one line";
    }
}

TEST(CommandLine, UsageListsEveryOption) {
    std::string usage = AppOptions::Usage();
    // This list is kept by hand, so an option missing from both it and the usage text goes
    // unnoticed here.
    for (const char* option :
         {"--headless", "--script", "--events", "--prefs", "--seed", "--seconds", "--scene", "--screen", "--autoplay",
          "--clock", "--verbose", "--world-time", "--scores", "--version", "--help"})
        EXPECT_NE(usage.find(option), std::string::npos) << option;
}

// The options --help names and the README's option table names, as a sorted list each.
std::vector<std::string> OptionNamesIn(const std::string& text, const std::string& before) {
    std::vector<std::string> names;
    for (size_t at = text.find(before + "--"); at != std::string::npos; at = text.find(before + "--", at + 1)) {
        // The name starts at its dashes, after `before`, and its end is searched from past them.
        // In "  --seed N" with two spaces as `before`, at is 0, start 2 and end 4; end then runs
        // to the space at 8, which gives "--seed".
        size_t start = at + before.size(), end = start + 2;
        while (end < text.size() && (std::isalnum(static_cast<unsigned char>(text[end])) || text[end] == '-')) ++end;
        names.push_back(text.substr(start, end - start));
    }
    // unique drops only equal neighbours, so the sort has to come first.
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

TEST(CommandLine, TheReadmesOptionTableNamesExactlyTheOptionsOfTheHelp) {
    std::ifstream in(std::string(SIDESTRIKE_SOURCE_DIR) + "/README.md");
    ASSERT_TRUE(in);
    std::stringstream readme;
    readme << in.rdbuf();
    const std::string text = readme.str();
    const size_t from = text.find("## Command-line options");
    ASSERT_NE(from, std::string::npos);
    // The section ends at the next second-level heading. If there is none, find gives npos, and
    // npos - from is still at least the length left, so substr takes the rest of the file.
    const std::string table = text.substr(from, text.find("\n## ", from + 1) - from);
    std::string rows;  // the first cell of each row, where the options are named
    std::istringstream lines(table);
    // Lines that do not open with a bar and a backquote name no option and are skipped. Cutting at
    // the first " |" leaves out the later cells, whose text may mention other options.
    for (std::string line; std::getline(lines, line);)
        if (line.rfind("| `", 0) == 0) rows += line.substr(0, line.find(" |", 2)) + "\n";
    std::vector<std::string> help = OptionNamesIn(AppOptions::Usage(), "  ");
    std::vector<std::string> listed = OptionNamesIn(rows, "`");
    std::vector<std::string> more = OptionNamesIn(rows, ", `");  // "`--version`, `--help`"
    listed.insert(listed.end(), more.begin(), more.end());
    // The backquote search also finds the names that follow a comma, so the merged list holds
    // repeats until this sort and the unique after it.
    std::sort(listed.begin(), listed.end());
    listed.erase(std::unique(listed.begin(), listed.end()), listed.end());
    EXPECT_EQ(help, listed);
}
