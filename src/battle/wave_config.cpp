#include "battle/wave_config.h"

namespace {
template <class T>
void Opt(const Json& j, const char* key, T& out) {
    if (auto it = j.find(key); it != j.end() && !it->is_null()) it->get_to(out);
}
}  // namespace

void from_json(const Json& j, WaveConfig& c) {
    Opt(j, "BaseSpeed", c.BaseSpeed);
    Opt(j, "enemy01Min", c.enemy01Min);
    Opt(j, "enemy01Max", c.enemy01Max);
    Opt(j, "enemy02Min", c.enemy02Min);
    Opt(j, "enemy02Max", c.enemy02Max);
    Opt(j, "enemy03Min", c.enemy03Min);
    Opt(j, "enemy03Max", c.enemy03Max);
    Opt(j, "Max", c.Max);
    Opt(j, "distanceBetweenEnemies", c.distanceBetweenEnemies);
}

void to_json(Json& j, const WaveConfig& c) {
    j = Json{{"BaseSpeed", c.BaseSpeed},   {"enemy01Min", c.enemy01Min}, {"enemy01Max", c.enemy01Max},
             {"enemy02Min", c.enemy02Min}, {"enemy02Max", c.enemy02Max}, {"enemy03Min", c.enemy03Min},
             {"enemy03Max", c.enemy03Max}, {"Max", c.Max},               {"distanceBetweenEnemies", c.distanceBetweenEnemies}};
}
