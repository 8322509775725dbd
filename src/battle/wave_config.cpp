/*
 * Reads a wave record in two passes: a field table checks each value against its own range, then a
 * loop compares Min with Max for each enemy kind, which a range for a single field cannot express.
 */
#include "battle/wave_config.h"

#include <string>

#include "platform/base/record_fields.h"

void from_json(const Json& j, WaveConfig& c) {
    using C = WaveConfig;
    // The table holds member pointers and limits but no record data, so one static copy serves
    // every call.
    static const RecordFields<C> fields = {
        Field::Number("BaseSpeed", &C::BaseSpeed, 0, 1000),
        Field::Whole("enemy01Min", &C::enemy01Min, 0, C::MostPerKind),
        Field::Whole("enemy01Max", &C::enemy01Max, 0, C::MostPerKind),
        Field::Whole("enemy02Min", &C::enemy02Min, 0, C::MostPerKind),
        Field::Whole("enemy02Max", &C::enemy02Max, 0, C::MostPerKind),
        Field::Whole("enemy03Min", &C::enemy03Min, 0, C::MostPerKind),
        Field::Whole("enemy03Max", &C::enemy03Max, 0, C::MostPerKind),
        Field::Whole("Max", &C::Max, 1, C::MostWaves),
        Field::Number("distanceBetweenEnemies", &C::distanceBetweenEnemies, 0, C::MostSpacing),
    };
    fields.Read(j, c);
    const std::pair<const char*, std::pair<int, int>> bounds[] = {{"enemy01", {c.enemy01Min, c.enemy01Max}},
                                                                  {"enemy02", {c.enemy02Min, c.enemy02Max}},
                                                                  {"enemy03", {c.enemy03Min, c.enemy03Max}}};
    // Equal bounds pass, as the default 0 and 0 of enemy02 must. A Min of 5 with a Max of 3 for
    // enemy01 throws an error on enemy01Min saying "5 is above enemy01Max 3".
    for (const auto& [kind, b] : bounds)
        if (b.first > b.second)
            throw RecordError(std::string(kind) + "Min",
                              std::to_string(b.first) + " is above " + kind + "Max " + std::to_string(b.second));
}
