#pragma once
#include <string>
#include <vector>

#include "platform/audio/sound_recipe.h"
#include "platform/base/json.h"

// Repeats of a sound after itself, each `delay` seconds later and `feedback` times quieter.
struct EchoSpec {
    float delay = 0.12f;    // seconds between repeats
    float feedback = 0.4f;  // level of each repeat relative to the one before, 0..1
    int repeats = 0;        // 0 = no echo
};

// A spoken line as authored in assets/Sounds/NAME.json: a recorded voice clip (assets/Voice, made
// by tools/render-voice) shaped by our own synth — played faster or slower, roughened and echoed —
// with optional synth layers mixed under it.
struct VoiceRecipe {
    std::string name;
    std::string voice;  // resource path of the clip without extension, e.g. "Voice/fight"
    float pitch = 1;    // playback rate: 0.8 is deeper and a quarter longer
    float grit = 0;     // 0 (clean) .. 1 (overdriven, coarse steps)
    EchoSpec echo;
    float delay = 0;   // seconds of the clip before the voice starts (for layers that lead in)
    float volume = 1;  // gain of the whole mix
    std::vector<SynthLayer> layers;
};

void from_json(const Json& j, EchoSpec& e);
void from_json(const Json& j, VoiceRecipe& r);
