/*
 * Gives the game its UTC time, local time and zone offset, from the system clock or from a time
 * that was set. A set time is stored as a UTC instant paired with the game's real time at that
 * moment, and later reads add the real time elapsed since. Both sources pass through the read
 * filter before a caller sees them. The calendar conversions and the ISO parser underneath work on
 * plain numbers and touch none of this state.
 */
#include "platform/services/device_clock.h"

#include <chrono>
#include <cstdio>
#include <ctime>

#include "platform/app/app_options.h"
#include "platform/app/game_loop.h"
#include "platform/base/log.h"
#include "platform/driver/driver_commands.h"
#include "platform/time/time.h"

namespace {
constexpr int64_t Micro = 1000000;

// The other fields count only while `set` is true; utcAtAnchor and anchor describe the same moment
// and must change together.
struct State {
    bool set = false;
    int64_t utcAtAnchor = 0;  // micros
    double anchor = 0;        // Time::realtimeAsDouble() when set
    int offset = 0;           // seconds
};
State& S() {
    static State s;
    return s;
}

// Days from 1970-01-01 to a proleptic Gregorian date (Howard Hinnant's algorithm).
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
    // Years run from March here, so January and February belong to the year before and a leap day
    // comes last.
    y -= m <= 2;
    // Division truncates towards zero, so negative years are shifted first to round down: -1 gives
    // era -1, not 0.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // Day of the March-based year: 1 March gives 0 and 1 January gives 306.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 146097 is the days in 400 years, and 719468 the days from 1 March of year 0 to 1970-01-01,
    // which therefore comes out as 0.
    return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

bool Leap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }
int DaysIn(int y, int m) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && Leap(y) ? 29 : days[m - 1];
}

// The offset in force at that instant, daylight saving included; 0 when the time cannot be
// converted.
int SystemOffsetAt(int64_t utcMicros) {
    std::time_t t = static_cast<std::time_t>(utcMicros / Micro);
    std::tm local{};
    if (!localtime_r(&t, &local)) return 0;
    return static_cast<int>(local.tm_gmtoff);
}

// Wants exactly `n` digits, with no sign or space. The length test comes first, so callers may
// pass a position past the end.
bool Digits(const std::string& s, size_t at, size_t n, int& out) {
    if (at + n > s.size()) return false;
    out = 0;
    for (size_t i = at; i < at + n; ++i) {
        if (s[i] < '0' || s[i] > '9') return false;
        out = out * 10 + (s[i] - '0');
    }
    return true;
}

// The device clock follows --clock from the start.
static const StartupHook applyClockOption(5, [] {
    // A bad option only warns: Set fails without touching the state, so the system clock stays in
    // use.
    const std::string& iso = AppOptions::Current().clock;
    if (iso.empty()) return;
    std::string error;
    if (!DeviceClock::Set(iso, &error))
        Log::Warning("--clock " + iso + ": " + error + "; using the system clock", Log::ForPerson);
});

static const DriverCommandRegistrar clockCommand(
    80, {"clock",
         {"ISO"},
         "set the device's local clock",
         [](ScriptCommand& c) -> std::string {
             // Ten characters is the length of a bare date, which is accepted as midnight.
             if (c.args.size() != 1 || c.args[0].size() < 10)
                 return "clock needs an ISO date and time (2026-12-23T18:30:00)";
             // A date that does not read (month 13, 30 February) fails before anything runs.
             if (!DeviceClock::ParseIso(c.args[0]))
                 return "clock: \"" + c.args[0] + "\" is not an ISO date and time such as 2026-12-23T18:30:00";
             return "";
         },
         [](DriverControl&, const ScriptCommand& c) -> std::string {
             std::string error;
             if (!DeviceClock::Set(c.args[0], &error)) return "clock: " + error;
             return "";
         },
         /*restIsOneArgument=*/false,
         /*replayed=*/true});
}  // namespace

CivilTime DeviceClock::ToCivil(int64_t micros) {
    // Rounds down for times before 1970 so the microsecond stays in 0..999999: -1 gives second -1
    // and microsecond 999999.
    int64_t secs = micros >= 0 ? micros / Micro : -((-micros + Micro - 1) / Micro);
    int micro = static_cast<int>(micros - secs * Micro);
    // Days round down likewise: second -1 is day -1 with 86399 left over, 23:59:59.
    int64_t days = secs >= 0 ? secs / 86400 : -((-secs + 86399) / 86400);
    int64_t rem = secs - days * 86400;
    // Civil from days (inverse of DaysFromCivil).
    int64_t z = days + 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // Takes out the leap days before dividing. Day 1460, the leap day closing the fourth year,
    // gives 1459 / 365 = 3; dividing it directly would give 4.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t y = static_cast<int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // Month counted from March as 0, so 10 and 11 are January and February, which go back to the
    // next calendar year below.
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    CivilTime t;
    t.year = static_cast<int>(y + (m <= 2));
    t.month = static_cast<int>(m);
    t.day = static_cast<int>(d);
    t.hour = static_cast<int>(rem / 3600);
    t.minute = static_cast<int>(rem % 3600 / 60);
    t.second = static_cast<int>(rem % 60);
    t.microsecond = micro;
    return t;
}

// Applies no zone and checks no ranges: the result is UTC or local just as the fields were.
int64_t DeviceClock::FromCivil(const CivilTime& t) {
    int64_t days = DaysFromCivil(t.year, static_cast<unsigned>(t.month), static_cast<unsigned>(t.day));
    return ((days * 86400) + t.hour * 3600 + t.minute * 60 + t.second) * Micro + t.microsecond;
}

// Reads left to right: a date, then an optional time, then an optional zone. `i` marks the next
// unread character, and text left over at the end refuses the whole.
std::optional<DeviceClock::Iso> DeviceClock::ParseIso(const std::string& s) {
    Iso out;
    CivilTime& t = out.local;
    if (!Digits(s, 0, 4, t.year) || s.size() < 10 || s[4] != '-' || !Digits(s, 5, 2, t.month) || s[7] != '-' ||
        !Digits(s, 8, 2, t.day))
        return std::nullopt;
    // The month is tested before DaysIn, which uses it as an array index.
    if (t.month < 1 || t.month > 12 || t.day < 1 || t.day > DaysIn(t.year, t.month)) return std::nullopt;
    size_t i = 10;
    if (i < s.size() && (s[i] == 'T' || s[i] == ' ')) {
        if (!Digits(s, i + 1, 2, t.hour) || i + 3 >= s.size() || s[i + 3] != ':' || !Digits(s, i + 4, 2, t.minute))
            return std::nullopt;
        i += 6;
        if (i < s.size() && s[i] == ':') {
            if (!Digits(s, i + 1, 2, t.second)) return std::nullopt;
            i += 3;
            if (i < s.size() && (s[i] == '.' || s[i] == ',')) {
                ++i;
                // The first fraction digit is worth 100000 microseconds, so ".25" adds 200000 +
                // 50000. From the seventh digit on the scale is 0 and digits are read but dropped.
                int scale = 100000, digits = 0;
                while (i < s.size() && s[i] >= '0' && s[i] <= '9') {
                    if (scale > 0) t.microsecond += (s[i] - '0') * scale;
                    scale /= 10;
                    ++i;
                    ++digits;
                }
                if (digits == 0) return std::nullopt;
            }
        }
        if (t.hour > 23 || t.minute > 59 || t.second > 59) return std::nullopt;
    }
    if (i < s.size()) {
        if (s[i] == 'Z' && i + 1 == s.size()) {
            out.offsetSeconds = 0;
        } else if (s[i] == '+' || s[i] == '-') {
            int h = 0, m = 0;
            size_t j = i + 1;
            if (!Digits(s, j, 2, h)) return std::nullopt;
            j += 2;
            // The colon and the minutes are optional: "-0330" gives -(3 * 3600 + 30 * 60) =
            // -12600.
            if (j < s.size() && s[j] == ':') ++j;
            if (j < s.size() && !Digits(s, j, 2, m)) return std::nullopt;
            if (j < s.size()) j += 2;
            if (j != s.size() || h > 14 || m > 59) return std::nullopt;
            out.offsetSeconds = (s[i] == '-' ? -1 : 1) * (h * 3600 + m * 60);
        } else {
            return std::nullopt;
        }
    }
    return out;
}

std::string DeviceClock::FormatIso(const CivilTime& t) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d", t.year, t.month, t.day, t.hour, t.minute, t.second);
    return buf;
}

bool DeviceClock::Set(const std::string& iso, std::string* error) {
    auto parsed = ParseIso(iso);
    if (!parsed) {
        if (error) *error = "\"" + iso + "\" is not an ISO date and time such as 2026-12-23T18:30:00";
        return false;
    }
    int64_t local = FromCivil(parsed->local);
    int offset = parsed->offsetSeconds ? *parsed->offsetSeconds : SystemOffsetAt(local);
    State& s = S();
    s.set = true;
    s.offset = offset;
    // 18:30 at +07:00 is kept as 11:30 UTC.
    s.utcAtAnchor = local - int64_t(offset) * Micro;
    s.anchor = Time::realtimeAsDouble();
    return true;
}

void DeviceClock::UseSystemClock() { S() = State{}; }
bool DeviceClock::isSet() { return S().set; }

namespace {
DeviceClock::ReadFilter& Filter() {
    static DeviceClock::ReadFilter filter;
    return filter;
}
// The one gate to the filter; with none installed the value passes unchanged.
int64_t Read(char kind, int64_t value) { return Filter() ? Filter()(kind, value) : value; }
}  // namespace

void DeviceClock::SetReadFilter(ReadFilter filter) { Filter() = std::move(filter); }

int64_t DeviceClock::UtcNowMicros() {
    const State& s = S();
    // The elapsed seconds are scaled to microseconds before the cast, which keeps their fraction.
    if (s.set) return Read('u', s.utcAtAnchor + static_cast<int64_t>((Time::realtimeAsDouble() - s.anchor) * Micro));
    using namespace std::chrono;
    return Read('u', duration_cast<microseconds>(system_clock::now().time_since_epoch()).count());
}

int DeviceClock::UtcOffsetSeconds() {
    // On the system clock this also makes a 'u' read, before its own 'o'; on a set clock it makes
    // only the 'o'. A filter that depends on the order of reads sees that difference.
    return static_cast<int>(Read('o', S().set ? S().offset : SystemOffsetAt(UtcNowMicros())));
}

int64_t DeviceClock::LocalNowMicros() { return UtcNowMicros() + int64_t(UtcOffsetSeconds()) * Micro; }
