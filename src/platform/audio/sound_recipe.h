#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/base/json.h"

// The shape of one synthesised tone's oscillator.
enum class Waveform { Sine, Square, Saw, Triangle, Noise };

// How a pitch or cutoff slide moves from its start to its end value.
enum class SlideCurve { Linear, Exponential };

// Attack-decay-sustain-release loudness contour of one layer, applied over its held duration.
struct Envelope {
    float attack = 0.005f;  // seconds from silence to full level
    float decay = 0.05f;    // seconds from full level down to the sustain level
    float sustain = 0.7f;   // level held until the note ends, 0..1
    float release = 0.08f;  // seconds from the note's end down to silence
};

enum class FilterType { None, LowPass, HighPass, BandPass };

// A resonant state-variable filter whose cutoff can sweep across the layer.
struct FilterSpec {
    FilterType type = FilterType::None;
    float cutoff = 2000;     // Hz at the layer's start
    float cutoffEnd = -1;    // Hz at the end of the held duration; negative = no sweep
    float resonance = 0.2f;  // 0 (flat) .. 1 (ringing)
};

// The longest time a layer's fields may give (duration, delay, each envelope stage), in seconds:
// a longer one is refused at load.
constexpr float MostLayerSeconds = 60;

// One voice of a sound: an oscillator with pitch slide and vibrato, shaped by an envelope and a
// filter, starting `delay` seconds into the clip. It sounds for duration + envelope.release seconds.
struct SynthLayer {
    Waveform wave = Waveform::Sine;
    float delay = 0;          // seconds from the clip's start
    float duration = 0.2f;    // seconds held before the release begins
    float frequency = 440;    // Hz at the start
    float frequencyEnd = -1;  // Hz at the end of the held duration; negative = no slide
    SlideCurve slide = SlideCurve::Exponential;
    float volume = 0.5f;     // linear gain of this layer
    float duty = 0.5f;       // square wave: share of the period spent high, 0.05..0.95
    float vibratoRate = 0;   // Hz
    float vibratoDepth = 0;  // semitones either way
    Envelope envelope;
    FilterSpec filter;
    uint32_t seed = 1;  // noise generator seed, so a recipe always renders the same clip
};

// A sound effect recipe as authored in assets/Sounds/NAME.json: a few layers mixed together.
struct SoundRecipe {
    std::string name;  // the clip name (the file name without extension)
    float volume = 1;  // gain applied to the mix of all layers
    std::vector<SynthLayer> layers;
};

void from_json(const Json& j, Envelope& e);
void from_json(const Json& j, FilterSpec& f);
void from_json(const Json& j, SynthLayer& l);
void from_json(const Json& j, SoundRecipe& r);
