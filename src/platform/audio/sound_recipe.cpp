#include "platform/audio/sound_recipe.h"

#include <stdexcept>

namespace {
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
template <class T>
void Opt(const Json& j, const char* key, T& out) {
    if (j.contains(key)) out = j.at(key).get<T>();
}
}  // namespace

void from_json(const Json& j, Envelope& e) {
    Opt(j, "attack", e.attack);
    Opt(j, "decay", e.decay);
    Opt(j, "sustain", e.sustain);
    Opt(j, "release", e.release);
}

void from_json(const Json& j, FilterSpec& f) {
    if (j.contains("type")) f.type = FilterFrom(j.at("type").get<std::string>());
    Opt(j, "cutoff", f.cutoff);
    Opt(j, "cutoffEnd", f.cutoffEnd);
    Opt(j, "resonance", f.resonance);
}

void from_json(const Json& j, SynthLayer& l) {
    if (j.contains("wave")) l.wave = WaveFrom(j.at("wave").get<std::string>());
    if (j.contains("slide")) l.slide = SlideFrom(j.at("slide").get<std::string>());
    Opt(j, "delay", l.delay);
    Opt(j, "duration", l.duration);
    Opt(j, "frequency", l.frequency);
    Opt(j, "frequencyEnd", l.frequencyEnd);
    Opt(j, "volume", l.volume);
    Opt(j, "duty", l.duty);
    Opt(j, "vibratoRate", l.vibratoRate);
    Opt(j, "vibratoDepth", l.vibratoDepth);
    Opt(j, "envelope", l.envelope);
    Opt(j, "filter", l.filter);
    Opt(j, "seed", l.seed);
    if (l.duration < 0 || l.delay < 0 || l.envelope.attack < 0 || l.envelope.decay < 0 || l.envelope.release < 0)
        throw std::invalid_argument("times must not be negative");
}

void from_json(const Json& j, SoundRecipe& r) {
    Opt(j, "name", r.name);
    Opt(j, "volume", r.volume);
    r.layers = j.at("layers").get<std::vector<SynthLayer>>();
}
