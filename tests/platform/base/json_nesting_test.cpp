/*
 * Checks a count of the deepest bracket nesting in a text, where the caller also passes the most
 * it cares about and the count goes no further than one past that.
 */
#include "platform/base/json_nesting.h"

#include <gtest/gtest.h>

#include <string>

TEST(JsonNesting, CountsTheDeepestBracketsOutsideStrings) {
    struct Case {
        std::string text;
        size_t depth;
    };
    for (const Case& c :
         {Case{"3", 0}, Case{"{}", 1}, Case{R"({"a":[1,{"b":[]}],"c":{}})", 4}, Case{R"({"a":"[[[[{{{{"})", 1},
          Case{R"({"a":"\"[[[","b":[]})", 2}, Case{R"({"k":"a\"[[[[\\"})", 1}, Case{R"({"k":"\\",[[]]})", 3}}) {
        EXPECT_EQ(JsonNesting::Depth(c.text, 64), c.depth) << c.text;
    }
}

TEST(JsonNesting, StopsCountingPastTheMostItIsAskedAbout) {
    const std::string deep = std::string(1000000, '[') + std::string(1000000, ']');
    // One more than the limit means "too deep", whatever the real depth; exactly 64 against 64 is
    // still reported as 64.
    EXPECT_EQ(JsonNesting::Depth(deep, JsonNesting::MostForRecords), JsonNesting::MostForRecords + 1);
    EXPECT_EQ(JsonNesting::Depth(std::string(64, '[') + std::string(64, ']'), 64), 64u);
}
