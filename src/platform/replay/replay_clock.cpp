/*
 * Models the device clock as an anchor plus the real time elapsed since, so a recording needs only
 * the anchors. Recording calls Read, then Entry when `changed` is set; playback offers the next
 * entry to Takes before Replay counts the read.
 */
#include "platform/replay/replay_clock.h"

#include <cmath>
#include <cstdlib>
#include <sstream>

#include "platform/time/time.h"

int64_t ReplayClock::Model() const {
    return anchorUtc + static_cast<int64_t>(std::llround((Time::realtimeAsDouble() - anchorReal) * 1e6));
}

int64_t ReplayClock::Read(char kind, int64_t value) {
    changed = false;
    if (kind == 'o') {
        ++offsetReads;
        if (!zoneKnown || value != offset) {
            zoneKnown = true;
            offset = value;
            changed = true;
        }
        return offset;
    }
    ++utcReads;
    if (!started || std::llabs(value - Model()) > MaxDrift) {
        started = true;
        anchorUtc = value;
        anchorReal = Time::realtimeAsDouble();
        changed = true;
    }
    // The model is returned, not `value`, so recording and playback compute the same thing: a
    // clock 20 s off stays within MaxDrift and is ignored.
    return Model();
}

std::string ReplayClock::Entry(char kind) const {
    if (kind == 'o') return "o " + std::to_string(offsetReads) + " " + std::to_string(offset);
    return "u " + std::to_string(utcReads) + " " + std::to_string(anchorUtc);
}

bool ReplayClock::Takes(char kind, const std::string& entry) {
    std::istringstream in(entry);
    char k = 0;
    long at = 0;
    long long v = 0;
    // Read counts before Entry writes, so the first setting carries 1 and matches here while the
    // count is still 0.
    if (!(in >> k >> at >> v) || k != kind || at != Reads(kind) + 1) return false;
    if (kind == 'o') {
        zoneKnown = true;
        offset = v;
    } else {
        started = true;
        anchorUtc = v;
        anchorReal = Time::realtimeAsDouble();
    }
    return true;
}

int64_t ReplayClock::Replay(char kind) {
    if (kind == 'o') {
        ++offsetReads;
        return offset;
    }
    ++utcReads;
    return Model();
}
