#pragma once
#include <cstdint>
#include <string>

// The device clock as a recorded run sees it: set from the real clock at the first read and then
// running with the game's real time (so it ticks with the fixed steps), set again from the real
// clock only when the two drift more than MaxDrift apart, and its zone taken again only when it
// changes. A replay records just those settings, each with the number of the read it came at, and
// gives every read back exactly, a few lines a run rather than one a step.
class ReplayClock {
public:
    static constexpr int64_t MaxDrift = 30000000;  // microseconds: far finer than the day or hour the game reads

    // Recording: the value to give for this read (`kind` 'u' utc micros, 'o' zone offset seconds)
    // of the real clock's `value`; `changed` tells whether it was set afresh (then write Entry).
    int64_t Read(char kind, int64_t value);
    std::string Entry(char kind) const;  // "u <read number> <micros>" or "o <read number> <seconds>"

    // Playing back: the value of this read, given the entries recorded so far.
    int64_t Replay(char kind);
    // Whether the next entry is the setting of the coming read of `kind`, and applies it if so.
    bool Takes(char kind, const std::string& entry);
    long Reads(char kind) const { return kind == 'u' ? utcReads : offsetReads; }

    bool changed = false;

private:
    int64_t Model() const;

    bool started = false, zoneKnown = false;
    int64_t anchorUtc = 0;  // micros
    double anchorReal = 0;  // Time::realtimeAsDouble() at the anchor
    int64_t offset = 0;     // seconds
    long utcReads = 0, offsetReads = 0;
};
