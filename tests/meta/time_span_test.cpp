/*
 * These tests pin down the text form of a time span: what Parse reads, how ToString writes it back
 * and what is refused.
 */
#include "meta/time_span.h"

#include <gtest/gtest.h>

TEST(TimeSpans, ReadTheConstantFormAndWriteItBack) {
    struct Case {
        const char* text;
        int64_t ticks;
        const char* written;
    };
    const int64_t s = TimeSpan::TicksPerSecond;
    // A lone number is days and two parts are hours and minutes. Seven fraction digits are single
    // ticks, so .1234567 adds 1234567, and a fraction is written in full or left out.
    for (const Case& c :
         {Case{"18:42:07", (18 * 3600 + 42 * 60 + 7) * s, "18:42:07"}, Case{"6:0:0", 6 * 3600 * s, "06:00:00"},
          Case{"00:00:00.5", s / 2, "00:00:00.5000000"},
          Case{"05:59:58.1234567", (5 * 3600 + 59 * 60 + 58) * s + 1234567, "05:59:58.1234567"},
          Case{"1.02:03:04", (26 * 3600 + 3 * 60 + 4) * s, "1.02:03:04"}, Case{"2", 2 * 86400 * s, "2.00:00:00"},
          Case{"-00:00:10", -10 * s, "-00:00:10"}, Case{"12:30", (12 * 3600 + 30 * 60) * s, "12:30:00"}}) {
        auto t = TimeSpan::Parse(c.text);
        ASSERT_TRUE(t) << c.text;
        EXPECT_EQ(t->ticks, c.ticks) << c.text;
        EXPECT_EQ(t->ToString(), c.written) << c.text;
    }
}

TEST(TimeSpans, RefuseWhatIsNoTimeOfDay) {
    // Hours end at 23 and minutes and seconds at 59; an eighth fraction digit would be finer than
    // a tick.
    for (const char* text :
         {"", "24:0:0", "10:60:00", "10:00:60", "ab", "10:00:00x", "10::00", "00:00:00.12345678", "1:2:3:4"})
        EXPECT_FALSE(TimeSpan::Parse(text)) << text;
}

TEST(TimeSpans, ComponentsDropWholeDays) {
    TimeSpan t = *TimeSpan::Parse("1.05:59:58");
    EXPECT_EQ(t.Days(), 1);
    EXPECT_EQ(t.Hours(), 5);
    EXPECT_EQ(t.Minutes(), 59);
    EXPECT_EQ(t.Seconds(), 58);
    EXPECT_DOUBLE_EQ(TimeSpan::FromMilliseconds(1500).TotalSeconds(), 1.5);
}
