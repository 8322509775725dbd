#pragma once
#include "platform/base/json.h"

// The waves of one normal level (assets/Waves/WaveNN.json): how many enemies of each kind a wave
// holds, how many waves there are and how far apart a wave's enemies start. Bounds are
// [Min, Max): the upper bound is excluded.
struct WaveConfig {
    float BaseSpeed = 15;  // not read by the wave code
    int enemy01Min = 3;    // code-0 enemies per wave
    int enemy01Max = 5;
    int enemy02Min = 0;  // code-1 enemies per wave
    int enemy02Max = 0;
    int enemy03Min = 0;  // code-2 enemies per wave
    int enemy03Max = 0;
    int Max = 6;                        // waves in the level
    float distanceBetweenEnemies = 12;  // world units between successive spawn distances

    // What a record may hold: a field outside these, a Min above its Max or a record that is no
    // object is refused at load, naming the file and the field.
    static constexpr int MostPerKind = 50;
    static constexpr int MostWaves = 100;  // and at least one
    static constexpr float MostSpacing = 100;
};

void from_json(const Json& j, WaveConfig& c);
