/*
 * Checks the step that turns a web page's query string into command-line words, which
 * AppOptions::Parse then reads. PageQueryArgs decides which option names a page may use and
 * whether they come with a value, while the form of a URL is judged by the parser, so a query can
 * pass the first step and fail the second.
 */
#include "platform/app/page_query.h"

#include <gtest/gtest.h>

#include "platform/app/app_options.h"

namespace {
struct Case {
    const char* query;
    std::vector<std::string> args;
};

TEST(PageQuery, TakesThePlayOptionsAsCommandLineWords) {
    // The rows show that the leading "?" may be missing, that an empty piece between two "&" is
    // skipped, that a flag may carry 1 or on, and that "%3A" and "+" are decoded to a colon and a
    // space.
    const Case cases[] = {
        {"", {}},
        {"?", {}},
        {"?scene=GamePlay&autoplay&seed=7", {"--scene", "GamePlay", "--autoplay", "--seed", "7"}},
        {"verbose=1&&debug-overlay=on", {"--verbose", "--debug-overlay"}},
        {"clock=2026-12-24T10%3A00%3A00", {"--clock", "2026-12-24T10:00:00"}},
        {"scene=Main+Menu&seconds=2.5", {"--scene", "Main Menu", "--seconds", "2.5"}},
    };
    for (const Case& c : cases) {
        // The list starts with a stale word, so a match also proves that the function replaces its
        // contents, even for an empty query.
        std::vector<std::string> args{"left over"};
        std::string error;
        EXPECT_TRUE(PageQueryArgs(c.query, args, error)) << c.query << ": " << error;
        EXPECT_EQ(args, c.args) << c.query;
    }
    // What it gives is what the command line takes.
    std::vector<std::string> args;
    std::string error;
    ASSERT_TRUE(PageQueryArgs("?scene=GamePlay&autoplay&seed=7&seconds=3", args, error));
    AppOptions options;
    ASSERT_TRUE(AppOptions::Parse(args, options, error)) << error;
    EXPECT_EQ(options.scene, "GamePlay");
    EXPECT_TRUE(options.autoplay);
    EXPECT_EQ(options.seed, 7u);
    EXPECT_EQ(options.seconds, 3.0);
}

TEST(PageQuery, RefusesOptionsThatNameFilesOrServicesAndBrokenQueries) {
    // The last row decodes to scene=GamePlay&prefs=x. Names are compared after decoding, so an
    // escaped spelling is refused like the plain one, and one refused option fails the whole
    // query.
    const char* refused[] = {
        "prefs=/save/other.json",                // the save
        "events=/save/prefs.json",               // would write over it
        "script=-",                              // a script
        "assets=%2Ftmp",                         // another assets folder
        "world-time=http%3A%2F%2Fevil.example",  // another service
        "headless",                              // not a page's
        "scene",                                 // needs a value
        "scene=",                                // the same
        "autoplay=please",                       // a flag takes none
        "scene=Game%2",                          // a cut escape
        "scene=Game%zzPlay",                     // not hex
        "%73cene=GamePlay&pr%65fs=x",            // decoded names are checked too
    };
    for (const char* q : refused) {
        std::vector<std::string> args;
        std::string error;
        EXPECT_FALSE(PageQueryArgs(q, args, error)) << q;
        EXPECT_FALSE(error.empty()) << q;
        EXPECT_EQ(error.find('\n'), std::string::npos) << q;
    }
}

// A page served apart from its score server names it; what it names is checked as --scores is.
TEST(PageQuery, NamesTheScoreServerWhichTheOptionsTakeOnlyAsAnHttpUrl) {
    std::vector<std::string> args;
    std::string error;
    ASSERT_TRUE(PageQueryArgs("?scores=https%3A%2F%2Fscores.example%3A8733&seed=2", args, error)) << error;
    EXPECT_EQ(args, (std::vector<std::string>{"--scores", "https://scores.example:8733", "--seed", "2"}));
    AppOptions options;
    ASSERT_TRUE(AppOptions::Parse(args, options, error)) << error;
    EXPECT_EQ(options.scores, "https://scores.example:8733");
    // Each of these passes the query step, since the name is allowed and has a value, and fails
    // only in Parse: another scheme, no scheme, or nothing after it.
    for (const char* q : {"scores=javascript%3Aalert(1)", "scores=ftp%3A%2F%2Fscores.example", "scores=scores.example",
                          "scores=http%3A%2F%2F"}) {
        AppOptions other;
        ASSERT_TRUE(PageQueryArgs(q, args, error)) << q;
        EXPECT_FALSE(AppOptions::Parse(args, other, error)) << q;
        EXPECT_NE(error.find("--scores needs an http or https URL"), std::string::npos) << q << ": " << error;
    }
    EXPECT_FALSE(PageQueryArgs("scores", args, error)) << "it needs a value";
}
}  // namespace
