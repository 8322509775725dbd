/*
 * Reads falling-element groups, and the levels that hold them, from JSON through static tables
 * tying each key to its member; a table is built on first use and reused by later reads.
 */
#include "boss/boss_wave.h"

#include "platform/base/record_fields.h"

void from_json(const Json& j, BossWave& w) {
    static const RecordFields<BossWave> fields = {
        Field::Number("TimeIn", &BossWave::TimeIn, 0, 600),
        Field::Whole("Number", &BossWave::Number, 0, 1000),
        Field::Whole("Speed", &BossWave::Speed, 0, 1000),
        Field::Number("Duration", &BossWave::Duration, 0, 600),
    };
    fields.Read(j, w);
}

void from_json(const Json& j, BossLevel& l) {
    static const RecordFields<BossLevel> fields = {Field::Records("waves", &BossLevel::waves, 1000)};
    fields.Read(j, l);
}
