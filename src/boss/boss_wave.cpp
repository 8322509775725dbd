/*
 * Fills BossWave and BossLevel from JSON objects, naming the allowed range beside each number,
 * such as 0 to 600 for TimeIn.
 */
#include "boss/boss_wave.h"

#include "platform/base/json_fields.h"

void from_json(const Json& j, BossWave& w) {
    RequireObject(j);
    ReadInRange(j, "TimeIn", w.TimeIn, 0.f, 600.f);
    ReadInRange(j, "Number", w.Number, 0, 1000);
    ReadInRange(j, "Speed", w.Speed, 0, 1000);
    ReadInRange(j, "Duration", w.Duration, 0.f, 600.f);
}

void from_json(const Json& j, BossLevel& l) {
    RequireObject(j);
    ReadOptional(j, "waves", l.waves);
}
