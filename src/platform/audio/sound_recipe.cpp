/*
 * Reads sound effect recipes from JSON and refuses bad ones by throwing. A recipe converts its
 * layers, and each layer converts its envelope and filter, through the from_json overloads here,
 * so a fault at the bottom stops the whole load. The instruments of a tune are layers as well and
 * pass the same checks.
 */
#include "platform/audio/sound_recipe.h"
#include "platform/base/json_fields.h"

#include <stdexcept>
#include <string>
#include <utility>

namespace {
// The match is exact and case-sensitive, so "Sine" throws. Throwing instead of falling back to a
// default makes a misspelt recipe show up at load, with the accepted words in the message.
Waveform WaveFrom(const std::string& s) {
    if (s == "sine") return Waveform::Sine;
    if (s == "square") return Waveform::Square;
    if (s == "saw") return Waveform::Saw;
    if (s == "triangle") return Waveform::Triangle;
    if (s == "noise") return Waveform::Noise;
    throw std::invalid_argument("unknown wave \"" + s + "\" (sine, square, saw, triangle, noise)");
}
FilterType FilterFrom(const std::string& s) {
    if (s == "none") return FilterType::None;
    if (s == "lowpass") return FilterType::LowPass;
    if (s == "highpass") return FilterType::HighPass;
    if (s == "bandpass") return FilterType::BandPass;
    throw std::invalid_argument("unknown filter \"" + s + "\" (none, lowpass, highpass, bandpass)");
}
SlideCurve SlideFrom(const std::string& s) {
    if (s == "linear") return SlideCurve::Linear;
    if (s == "exponential") return SlideCurve::Exponential;
    throw std::invalid_argument("unknown slide \"" + s + "\" (linear, exponential)");
}
}  // namespace

void from_json(const Json& j, Envelope& e) {
    ReadOptional(j, "attack", e.attack);
    ReadOptional(j, "decay", e.decay);
    ReadOptional(j, "sustain", e.sustain);
    ReadOptional(j, "release", e.release);
}

void from_json(const Json& j, FilterSpec& f) {
    // Without a type the filter stays at None, even if a cutoff is given.
    if (j.contains("type")) f.type = FilterFrom(j.at("type").get<std::string>());
    ReadOptional(j, "cutoff", f.cutoff);
    ReadOptional(j, "cutoffEnd", f.cutoffEnd);
    ReadOptional(j, "resonance", f.resonance);
}

void from_json(const Json& j, SynthLayer& l) {
    if (j.contains("wave")) l.wave = WaveFrom(j.at("wave").get<std::string>());
    if (j.contains("slide")) l.slide = SlideFrom(j.at("slide").get<std::string>());
    ReadOptional(j, "delay", l.delay);
    ReadOptional(j, "duration", l.duration);
    ReadOptional(j, "frequency", l.frequency);
    ReadOptional(j, "frequencyEnd", l.frequencyEnd);
    ReadOptional(j, "volume", l.volume);
    ReadOptional(j, "duty", l.duty);
    ReadOptional(j, "vibratoRate", l.vibratoRate);
    ReadOptional(j, "vibratoDepth", l.vibratoDepth);
    ReadOptional(j, "envelope", l.envelope);
    ReadOptional(j, "filter", l.filter);
    ReadOptional(j, "seed", l.seed);
    // Checked after all fields are read, so the test covers the final values whether they were
    // written or left at their defaults.
    if (l.duration < 0 || l.delay < 0 || l.envelope.attack < 0 || l.envelope.decay < 0 || l.envelope.release < 0)
        throw std::invalid_argument("times must not be negative");
    // A layer is rendered into memory whole: a minute is past any cue, a million seconds is 176 GB.
    const std::pair<const char*, float> times[] = {{"duration", l.duration},
                                                   {"delay", l.delay},
                                                   {"envelope.attack", l.envelope.attack},
                                                   {"envelope.decay", l.envelope.decay},
                                                   {"envelope.release", l.envelope.release}};
    // Each time is held to the limit by itself: 60 passes and 60.5 does not, yet a layer with
    // duration 60 and release 60 still sounds for 120 s. The negated comparison also refuses NaN,
    // which the test for negative values lets through.
    for (const auto& [name, seconds] : times)
        if (!(seconds <= MostLayerSeconds))
            throw std::out_of_range(std::string(name) + " is " + std::to_string(seconds) + " s, above " +
                                    std::to_string(static_cast<int>(MostLayerSeconds)) + " s");
}

void from_json(const Json& j, SoundRecipe& r) {
    ReadOptional(j, "name", r.name);
    ReadOptional(j, "volume", r.volume);
    // Unlike name and volume, layers is required: at() throws when it is absent. An empty list is
    // accepted.
    r.layers = j.at("layers").get<std::vector<SynthLayer>>();
}
