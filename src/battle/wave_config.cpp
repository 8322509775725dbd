#include "battle/wave_config.h"
#include "platform/base/json_fields.h"

void from_json(const Json& j, WaveConfig& c) {
    ReadOptional(j, "BaseSpeed", c.BaseSpeed);
    ReadOptional(j, "enemy01Min", c.enemy01Min);
    ReadOptional(j, "enemy01Max", c.enemy01Max);
    ReadOptional(j, "enemy02Min", c.enemy02Min);
    ReadOptional(j, "enemy02Max", c.enemy02Max);
    ReadOptional(j, "enemy03Min", c.enemy03Min);
    ReadOptional(j, "enemy03Max", c.enemy03Max);
    ReadOptional(j, "Max", c.Max);
    ReadOptional(j, "distanceBetweenEnemies", c.distanceBetweenEnemies);
}
