#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

// A calendar date and wall-clock time, as a phone shows it.
struct CivilTime {
    int year = 1970;
    int month = 1;  // 1..12
    int day = 1;    // 1..31
    int hour = 0;   // 0..23
    int minute = 0;
    int second = 0;
    int microsecond = 0;  // 0..999999
};

// The phone's own clock, local and UTC. It normally reads the system clock; `--clock ISO` or the
// driver's `clock ISO` set it instead to a local time from which it runs on with the game's real
// time (headless: the fixed frames), so a script can move a device's date forward reproducibly.
class DeviceClock {
public:
    static int64_t UtcNowMicros();    // microseconds since 1970-01-01 00:00 UTC
    static int64_t LocalNowMicros();  // the same instant on the local wall clock
    static CivilTime UtcNow() { return ToCivil(UtcNowMicros()); }
    static CivilTime LocalNow() { return ToCivil(LocalNowMicros()); }
    static int UtcOffsetSeconds();  // local minus UTC

    // Sets the local clock from "2026-12-23T18:30:00", with optional seconds, fraction and zone
    // ("Z", "+07:00", "-0330"); a space may stand for the "T". Without a zone the system's zone
    // applies. False (with `error` set) when the text is not such a time; the clock is then unchanged.
    static bool Set(const std::string& iso, std::string* error = nullptr);
    static void UseSystemClock();
    static bool isSet();

    // Every read of the clock passes through: 'u' for UtcNowMicros, 'o' for UtcOffsetSeconds, with
    // the value the clock gives; what it returns is what the game gets. A replay records the reads
    // of a run and gives them back in order. Empty = none.
    using ReadFilter = std::function<int64_t(char kind, int64_t value)>;
    static void SetReadFilter(ReadFilter filter);

    // A parsed ISO 8601 local time with its zone, if it named one.
    struct Iso {
        CivilTime local;
        std::optional<int> offsetSeconds;
    };
    static std::optional<Iso> ParseIso(const std::string& text);
    // "2026-12-23T18:30:00" (no fraction, no zone).
    static std::string FormatIso(const CivilTime& t);
    static CivilTime ToCivil(int64_t micros);
    static int64_t FromCivil(const CivilTime& t);
};
