/*
 * Checks FormatN0 against a table of whole numbers and their comma-grouped text.
 */
#include "ui/coins/number_format.h"

#include <gtest/gtest.h>

#include <climits>

struct N0Case {
    long long value;
    const char* text;
};
class NumberFormatN0 : public ::testing::TestWithParam<N0Case> {};

TEST_P(NumberFormatN0, GroupsThousandsWithCommasAndNoDecimals) {
    EXPECT_EQ(FormatN0(GetParam().value), GetParam().text);
}

// 999 and 1000 sit on either side of the first comma, and -999 must not get one after its sign.
// LLONG_MIN has no positive counterpart in long long, so negating it before formatting would
// overflow.
INSTANTIATE_TEST_SUITE_P(Cases, NumberFormatN0,
                         ::testing::Values(N0Case{0, "0"}, N0Case{7, "7"}, N0Case{999, "999"}, N0Case{1000, "1,000"},
                                           N0Case{1060, "1,060"}, N0Case{100000, "100,000"},
                                           N0Case{1234567, "1,234,567"}, N0Case{-1500, "-1,500"}, N0Case{-999, "-999"},
                                           N0Case{LLONG_MIN, "-9,223,372,036,854,775,808"}));
