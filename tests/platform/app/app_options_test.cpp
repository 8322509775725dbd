#include "platform/app/app_options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

TEST(CommandLine, EveryOptionIsRead) {
    AppOptions o;
    std::string error;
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

    AppOptions none;
    ASSERT_TRUE(AppOptions::Parse({}, none, error));
    EXPECT_FALSE(none.headless);
    EXPECT_FALSE(none.seed.has_value());
    EXPECT_FALSE(none.seconds.has_value());
}

TEST(CommandLine, BadOptionsGiveOneReadableLineNamingTheProblem) {
    struct Case {
        std::vector<std::string> args;
        const char* mentions;
    };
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
    for (const char* option :
         {"--headless", "--script", "--events", "--prefs", "--seed", "--seconds", "--scene", "--screen", "--autoplay",
          "--clock", "--verbose", "--world-time", "--scores", "--version", "--help"})
        EXPECT_NE(usage.find(option), std::string::npos) << option;
}
