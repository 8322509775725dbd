/*
 * Reads a wave record field by field, with a range for each one except BaseSpeed, and then
 * compares each kind's minimum with its maximum. That comparison comes last because it needs both
 * values of a pair in place; when it throws, c already holds what was read.
 */
#include "battle/wave_config.h"

#include <stdexcept>
#include <string>

#include "platform/base/json_fields.h"

void from_json(const Json& j, WaveConfig& c) {
    RequireObject(j);
    ReadOptional(j, "BaseSpeed", c.BaseSpeed);
    ReadInRange(j, "enemy01Min", c.enemy01Min, 0, WaveConfig::MostPerKind);
    ReadInRange(j, "enemy01Max", c.enemy01Max, 0, WaveConfig::MostPerKind);
    ReadInRange(j, "enemy02Min", c.enemy02Min, 0, WaveConfig::MostPerKind);
    ReadInRange(j, "enemy02Max", c.enemy02Max, 0, WaveConfig::MostPerKind);
    ReadInRange(j, "enemy03Min", c.enemy03Min, 0, WaveConfig::MostPerKind);
    ReadInRange(j, "enemy03Max", c.enemy03Max, 0, WaveConfig::MostPerKind);
    ReadInRange(j, "Max", c.Max, 1, WaveConfig::MostWaves);
    ReadInRange(j, "distanceBetweenEnemies", c.distanceBetweenEnemies, 0.f, WaveConfig::MostSpacing);
    const std::pair<const char*, std::pair<int, int>> bounds[] = {{"enemy01", {c.enemy01Min, c.enemy01Max}},
                                                                  {"enemy02", {c.enemy02Min, c.enemy02Max}},
                                                                  {"enemy03", {c.enemy03Min, c.enemy03Max}}};
    // Equal bounds pass, as in the default 0 and 0 of a kind. A record with enemy02Min 4 and
    // enemy02Max 2 throws "enemy02Min 4 is above enemy02Max 2".
    for (const auto& [kind, b] : bounds)
        if (b.first > b.second)
            throw std::invalid_argument(std::string(kind) + "Min " + std::to_string(b.first) + " is above " + kind +
                                        "Max " + std::to_string(b.second));
}
