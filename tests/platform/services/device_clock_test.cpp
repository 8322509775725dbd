/*
 * Checks the clock that tells the game the date and time. ISO text is parsed into civil fields and
 * an optional zone, and civil times convert to and from microseconds since the start of 1970. Once
 * set, by a call or by the driver's clock command, the clock starts at the given moment and runs
 * on with unscaled game time. Otherwise it reads the system clock.
 */
#include <gtest/gtest.h>

#include "platform/services/device_clock.h"
#include "services_fixture.h"
#include "support/driver_line.h"

namespace {
using DeviceClockTest = ServicesFixture;
constexpr int64_t S = 1000000;  // microseconds per second
}  // namespace

TEST(DeviceClockParsing, ReadsIsoDatesTimesFractionsAndZones) {
    // A text without a zone differs from one with a zone of zero, so hasZone is kept apart from
    // the offset. Offsets are seconds ahead of UTC, and a minus sign covers hours and minutes
    // alike: -0330 is -(10800 + 1800) = -12600. A fraction fills six digits, so .5 is 500000
    // microseconds.
    struct Case {
        const char* text;
        int y, mo, d, h, mi, s, us;
        bool hasZone;
        int offset;
    } cases[] = {
        {"2026-12-23T18:30:00", 2026, 12, 23, 18, 30, 0, 0, false, 0},
        {"2026-12-23 18:30", 2026, 12, 23, 18, 30, 0, 0, false, 0},
        {"2026-12-23", 2026, 12, 23, 0, 0, 0, 0, false, 0},
        {"2021-03-05T18:42:07.123456+07:00", 2021, 3, 5, 18, 42, 7, 123456, true, 7 * 3600},
        {"2021-03-05T18:42:07.5Z", 2021, 3, 5, 18, 42, 7, 500000, true, 0},
        {"2024-02-29T00:00:00-0330", 2024, 2, 29, 0, 0, 0, 0, true, -(3 * 3600 + 1800)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // An empty result must end the test here, because the checks below dereference it.
        auto p = DeviceClock::ParseIso(c.text);
        ASSERT_TRUE(p);
        EXPECT_EQ(p->local.year, c.y);
        EXPECT_EQ(p->local.month, c.mo);
        EXPECT_EQ(p->local.day, c.d);
        EXPECT_EQ(p->local.hour, c.h);
        EXPECT_EQ(p->local.minute, c.mi);
        EXPECT_EQ(p->local.second, c.s);
        EXPECT_EQ(p->local.microsecond, c.us);
        EXPECT_EQ(p->offsetSeconds.has_value(), c.hasZone);
        if (c.hasZone) {
            EXPECT_EQ(*p->offsetSeconds, c.offset);
        }
    }
}

TEST(DeviceClockParsing, RejectsTextThatIsNotADateAndTime) {
    // The texts fail for different reasons, among them a month 13, a 29 February outside a leap
    // year, hour 24, a zone beyond the range, trailing words, a two-digit year and a point with no
    // digits after it.
    for (const char* bad :
         {"", "yesterday", "2026-13-01T00:00:00", "2023-02-29", "2026-12-23T24:00:00", "2026-12-23T18:61",
          "2026-12-23T18:30:00+25:00", "2026-12-23T18:30:00 junk", "26-12-23", "2026-12-23T18:30:00."})
        EXPECT_FALSE(DeviceClock::ParseIso(bad)) << bad;
}

TEST(DeviceClockParsing, CivilTimesRoundTripThroughMicroseconds) {
    EXPECT_EQ(DeviceClock::FromCivil({1970, 1, 1, 0, 0, 0, 0}), 0);
    // 50 years of 365 days plus 12 leap days are 18262 days, and 18262 * 86400 = 1577836800
    // seconds.
    EXPECT_EQ(DeviceClock::FromCivil({2020, 1, 1, 0, 0, 0, 0}), 1577836800 * S);
    // Edges of the conversion: the last microsecond of a leap day, a time before 1970 whose count
    // is negative, the day after 28 February in 2100, which is no leap year, and the first day of
    // year 1.
    for (CivilTime t : {CivilTime{2024, 2, 29, 23, 59, 59, 999999}, CivilTime{1969, 12, 31, 12, 0, 0, 5},
                        CivilTime{2100, 3, 1, 0, 0, 0, 0}, CivilTime{1, 1, 1, 0, 0, 0, 0}}) {
        CivilTime back = DeviceClock::ToCivil(DeviceClock::FromCivil(t));
        EXPECT_EQ(DeviceClock::FormatIso(back), DeviceClock::FormatIso(t));
        // Compared separately, because FormatIso leaves out the fraction.
        EXPECT_EQ(back.microsecond, t.microsecond);
    }
}

TEST_F(DeviceClockTest, ASetClockRunsOnWithTheGamesRealTime) {
    // The given time is local, so UTC is seven hours earlier: 18:42 becomes 11:42.
    ASSERT_TRUE(DeviceClock::Set("2021-03-05T18:42:07+07:00"));
    EXPECT_EQ(DeviceClock::FormatIso(DeviceClock::LocalNow()), "2021-03-05T18:42:07");
    EXPECT_EQ(DeviceClock::FormatIso(DeviceClock::UtcNow()), "2021-03-05T11:42:07");
    EXPECT_EQ(DeviceClock::UtcOffsetSeconds(), 7 * 3600);
    TickFrames(150);  // 2.5 s
    // 7 + 2.5 = 9.5 seconds, and the text cuts the half off instead of rounding up.
    EXPECT_EQ(DeviceClock::FormatIso(DeviceClock::LocalNow()), "2021-03-05T18:42:09");
    EXPECT_EQ(DeviceClock::LocalNow().microsecond, 500000);
    // Time scale does not slow the phone's clock.
    Time::SetTimeScale(0);
    // One more second of real time takes 9.5 to 10.5, although scaled time stands still.
    TickFrames(60);
    EXPECT_EQ(DeviceClock::FormatIso(DeviceClock::LocalNow()), "2021-03-05T18:42:10");
}

TEST_F(DeviceClockTest, TheDriversClockCommandSetsTheLocalClockAndReportsBadInput) {
    // An empty answer from the driver means success; otherwise the text says what was wrong.
    EXPECT_EQ(RunDriverLine("clock 2030-01-02T03:04:05Z"), "");
    EXPECT_TRUE(DeviceClock::isSet());
    EXPECT_EQ(DeviceClock::FormatIso(DeviceClock::UtcNow()), "2030-01-02T03:04:05");
    std::string why = RunDriverLine("clock not-a-date");
    EXPECT_NE(why.find("not-a-date"), std::string::npos);
    EXPECT_EQ(DeviceClock::FormatIso(DeviceClock::UtcNow()), "2030-01-02T03:04:05");  // unchanged
}

TEST_F(DeviceClockTest, WithoutASettingTheClockIsTheSystemClock) {
    EXPECT_FALSE(DeviceClock::isSet());
    int64_t before = DeviceClock::UtcNowMicros();
    EXPECT_GT(before, DeviceClock::FromCivil({2024, 1, 1, 0, 0, 0, 0}));
    // Two reads of a running clock: they may differ by the moment between them.
    double gap = double(DeviceClock::LocalNowMicros() - DeviceClock::UtcNowMicros()) / S;
    // Local time less UTC must be the zone offset, with a second allowed for the gap between the
    // reads.
    EXPECT_NEAR(gap, DeviceClock::UtcOffsetSeconds(), 1.0);
}
