/*
 * Converts between text, seconds and a signed count of ticks. Parse trims blanks, takes off the
 * sign, reads the numbers left to right through one position that Number moves forward, and puts
 * the sign back on the finished sum. ToString takes the magnitude apart again in the other
 * direction. Text that does not read gives an empty optional, not a zero span.
 */
#include "meta/time_span.h"

#include <cmath>
#include <cstdio>

TimeSpan TimeSpan::FromSeconds(double seconds) {
    // Rounds to the nearest tick; a plain cast would drop a tick whenever the product lands a hair
    // below a whole number.
    return {static_cast<int64_t>(std::llround(seconds * TicksPerSecond))};
}

TimeSpan TimeSpan::FromMilliseconds(double milliseconds) {
    return {static_cast<int64_t>(std::llround(milliseconds * TicksPerMillisecond))};
}

namespace {
// Reads a run of digits at `at`; false when there is none or it would overflow.
bool Number(const std::string& s, size_t& at, int64_t& out, size_t maxDigits = 9) {
    size_t start = at;
    out = 0;
    while (at < s.size() && s[at] >= '0' && s[at] <= '9' && at - start < maxDigits) out = out * 10 + (s[at++] - '0');
    if (at < s.size() && s[at] >= '0' && s[at] <= '9') return false;  // longer than maxDigits
    return at > start;
}
}  // namespace

std::optional<TimeSpan> TimeSpan::Parse(const std::string& text) {
    size_t b = text.find_first_not_of(" \t");
    size_t e = text.find_last_not_of(" \t");
    if (b == std::string::npos) return std::nullopt;
    const std::string s = text.substr(b, e - b + 1);
    size_t at = 0;
    bool negative = false;
    if (s[at] == '-') {
        negative = true;
        ++at;
    }
    int64_t first = 0;
    // What follows this number decides its meaning: "3" is 3 days, "3.04:05" is 3 days and 4
    // hours, "03:04" is 3 hours.
    if (!Number(s, at, first, 8)) return std::nullopt;
    int64_t days = 0, hours = 0, minutes = 0, seconds = 0, fraction = 0;
    if (at == s.size()) {
        days = first;  // a plain number is a count of days
    } else {
        if (s[at] == '.') {
            days = first;
            ++at;
            if (!Number(s, at, hours, 2)) return std::nullopt;
        } else {
            hours = first;
        }
        if (at >= s.size() || s[at] != ':') return std::nullopt;
        ++at;
        if (!Number(s, at, minutes, 2)) return std::nullopt;
        if (at < s.size() && s[at] == ':') {
            ++at;
            if (!Number(s, at, seconds, 2)) return std::nullopt;
            if (at < s.size() && s[at] == '.') {
                ++at;
                size_t start = at;
                if (!Number(s, at, fraction, 7)) return std::nullopt;
                // Scales a short fraction to ticks: ".5" reads as 5 and is multiplied by ten six
                // times, giving 5000000 ticks, half a second.
                for (size_t n = at - start; n < 7; ++n) fraction *= 10;
            }
        }
        // Text left over after the last number fails here too, as does "24:00".
        if (at != s.size() || hours > 23 || minutes > 59 || seconds > 59) return std::nullopt;
    }
    int64_t t = (((days * 24 + hours) * 60 + minutes) * 60 + seconds) * TicksPerSecond + fraction;
    return TimeSpan{negative ? -t : t};
}

std::string TimeSpan::ToString() const {
    int64_t t = ticks < 0 ? -ticks : ticks;
    const int64_t fraction = t % TicksPerSecond;
    const int64_t whole = t / TicksPerSecond;
    const int64_t days = whole / 86400;
    char buf[64];
    int n = 0;
    if (ticks < 0) buf[n++] = '-';
    if (days > 0) n += std::snprintf(buf + n, sizeof buf - n, "%lld.", static_cast<long long>(days));
    n += std::snprintf(buf + n, sizeof buf - n, "%02d:%02d:%02d", static_cast<int>(whole / 3600 % 24),
                       static_cast<int>(whole / 60 % 60), static_cast<int>(whole % 60));
    // Zero padding keeps the place value: 1234 ticks print as ".0001234", which Parse reads back
    // as 1234.
    if (fraction > 0) std::snprintf(buf + n, sizeof buf - n, ".%07lld", static_cast<long long>(fraction));
    return buf;
}
