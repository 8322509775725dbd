/*
 * Checks a yes-or-no test of whether a JSON text nests no deeper than a given limit, with brackets
 * inside strings left out of the count.
 */
#include "platform/base/json_depth.h"

#include <gtest/gtest.h>

#include <string>

TEST(JsonDepth, CountsNestedArraysAndObjectsFromTheOutermostOne) {
    EXPECT_TRUE(JsonDepth::Within("7", 0));
    // Object, array, object, array makes 4, and a depth equal to the limit passes.
    EXPECT_TRUE(JsonDepth::Within(R"({"a":[1,{"b":[]}]})", 4));
    EXPECT_FALSE(JsonDepth::Within(R"({"a":[1,{"b":[]}]})", 3));
    EXPECT_TRUE(JsonDepth::Within("[][][][]", 1)) << "side by side is not deeper";
    EXPECT_FALSE(JsonDepth::Within(std::string(100000, '[') + std::string(100000, ']'), 8));
}

TEST(JsonDepth, BracketsInsideStringsDoNotCountNorDoEscapedQuotes) {
    // The string store holds value records as text: their brackets are characters, not nesting.
    EXPECT_TRUE(JsonDepth::Within(R"({"k":"[[[[{{{{"})", 1));
    EXPECT_TRUE(JsonDepth::Within(R"({"k":"a\"[[[[\\"})", 1)) << "an escaped quote does not end the string";
    // The string closes after the backslash pair, so the brackets count: 1 + 2 = 3, over 2.
    EXPECT_FALSE(JsonDepth::Within(R"({"k":"\\",[[]]})", 2)) << "an escaped backslash does";
}
