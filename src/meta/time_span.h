#pragma once
#include <cstdint>
#include <optional>
#include <string>

// A length of time in ticks of 100 ns, the unit of the stored times of day ("_timer" holds
// "18:42:07" or "18:42:07.1234567"). Reads and writes the constant form [-][d.]hh:mm:ss[.fffffff].
struct TimeSpan {
    static constexpr int64_t TicksPerSecond = 10000000;
    static constexpr int64_t TicksPerMillisecond = 10000;

    int64_t ticks = 0;

    static TimeSpan FromSeconds(double seconds);
    static TimeSpan FromMilliseconds(double milliseconds);
    // "d", "hh:mm", "hh:mm:ss" with an optional leading "d." and trailing ".fffffff" (up to seven
    // digits); hours below 24, minutes and seconds below 60. Nothing else reads.
    static std::optional<TimeSpan> Parse(const std::string& text);

    double TotalSeconds() const { return static_cast<double>(ticks) / TicksPerSecond; }
    double TotalMilliseconds() const { return static_cast<double>(ticks) / TicksPerMillisecond; }
    // Components, signed like the span: whole days, then hours 0..23, minutes and seconds 0..59.
    int Days() const { return static_cast<int>(ticks / (TicksPerSecond * 86400)); }
    int Hours() const { return static_cast<int>(ticks / (TicksPerSecond * 3600) % 24); }
    int Minutes() const { return static_cast<int>(ticks / (TicksPerSecond * 60) % 60); }
    int Seconds() const { return static_cast<int>(ticks / TicksPerSecond % 60); }

    // The constant form: the fraction only when there is one, the days only when there are some.
    std::string ToString() const;

    TimeSpan operator+(TimeSpan o) const { return {ticks + o.ticks}; }
    TimeSpan operator-(TimeSpan o) const { return {ticks - o.ticks}; }
    bool operator==(const TimeSpan& o) const = default;
    auto operator<=>(const TimeSpan& o) const = default;  // NOLINT(modernize-use-nullptr): clang-tidy 14 misreads it
};
