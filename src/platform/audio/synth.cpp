/*
 * Turns layered sound recipes into mono float samples, and note names into frequencies. Render
 * sizes the buffer, then AddLayer runs each layer through oscillator, optional filter, envelope
 * and gain and adds the result to the samples already there. Phase, noise and filter state live
 * inside one AddLayer call, so layers do not influence each other. Only Render clamps; a direct
 * caller of AddLayer limits the sum itself.
 */
#include "platform/audio/synth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {
constexpr double TwoPi = 6.283185307179586;

// Smooths the step of a naive saw or square so high notes do not alias into hiss.
double PolyBlep(double t, double dt) {
    // Only a sample within one phase step dt of the wrap is altered. The correction is -1 at t = 0
    // and fades to 0 at t = dt, so a jump from -1 to 1 passes through 0. With dt = 0 neither
    // branch runs, so nothing divides by zero.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

// Zavalishin's trapezoidal state-variable filter: stable for any cutoff below Nyquist.
struct Svf {
    double ic1 = 0, ic2 = 0, a1 = 0, a2 = 0, a3 = 0, k = 2;
    void Set(double cutoff, double resonance) {
        cutoff = std::clamp(cutoff, 20.0, 0.45 * Synth::SampleRate);
        double g = std::tan(3.141592653589793 * cutoff / Synth::SampleRate);
        // Damping: resonance 0 gives 2, 0.5 gives 1, and 1 stops at 0.05, because at 0 the filter
        // would ring without dying away.
        k = std::max(0.05, 2.0 - 2.0 * std::clamp(resonance, 0.0, 1.0));
        a1 = 1.0 / (1.0 + g * (g + k));
        a2 = g * a1;
        a3 = g * a2;
    }
    double Process(double x, FilterType type) {
        double v3 = x - ic2;
        double v1 = a1 * ic1 + a2 * v3;
        double v2 = ic2 + a2 * ic1 + a3 * v3;
        // Both outputs must be computed before either state changes, as each reads the old values.
        ic1 = 2 * v1 - ic1;
        ic2 = 2 * v2 - ic2;
        switch (type) {
            case FilterType::LowPass:
                return v2;
            case FilterType::HighPass:
                return x - k * v1 - v2;
            case FilterType::BandPass:
                return v1;
            case FilterType::None:
                break;
        }
        return x;
    }
};

double Slide(double from, double to, double u, SlideCurve curve) {
    // A negative target means no slide. Halfway from 200 to 800, exponential gives 400 and linear
    // 500.
    if (to < 0) return from;
    u = std::clamp(u, 0.0, 1.0);
    if (curve == SlideCurve::Exponential && from > 0 && to > 0) return from * std::pow(to / from, u);
    return from + (to - from) * u;
}
}  // namespace

namespace Synth {

float LayerSeconds(const SynthLayer& layer) { return layer.duration + layer.envelope.release; }

float RecipeSeconds(const SoundRecipe& recipe) {
    float end = 0;
    for (const auto& l : recipe.layers) end = std::max(end, l.delay + LayerSeconds(l));
    return end;
}

float EnvelopeAt(const Envelope& e, float duration, float t) {
    auto held = [&](float x) -> float {
        if (x < 0) return 0;
        if (x < e.attack) return x / e.attack;
        x -= e.attack;
        if (x < e.decay) return 1 - (1 - e.sustain) * (x / e.decay);
        return e.sustain;
    };
    if (t < duration) return held(t);
    // The release fades from the level actually reached: attack 0.1 with duration 0.05 gives 0.5,
    // so a short note does not jump to full level.
    float off = held(duration);
    if (e.release <= 0) return 0;
    float r = (t - duration) / e.release;
    return r >= 1 ? 0 : off * (1 - r);
}

float FrequencyAt(const SynthLayer& l, float t) {
    // After the duration u is clamped to 1, so the release tail keeps the final frequency.
    double u = l.duration > 0 ? t / l.duration : 1.0;
    return static_cast<float>(Slide(l.frequency, l.frequencyEnd, u, l.slide));
}

void AddLayer(const SynthLayer& l, float gain, std::vector<float>& out, long offset, bool wrap) {
    const long total = static_cast<long>(std::lround(LayerSeconds(l) * SampleRate));
    if (out.empty() || total <= 0) return;
    const long size = static_cast<long>(out.size());
    const double dt = 1.0 / SampleRate;
    const double duty = std::clamp(static_cast<double>(l.duty), 0.05, 0.95);
    double phase = 0;
    // Zero would stay zero in the xorshift below, so seed 0 becomes 1.
    uint32_t noise = l.seed ? l.seed : 1;
    Svf filter;
    const bool filtered = l.filter.type != FilterType::None;
    if (filtered) filter.Set(l.filter.cutoff, l.filter.resonance);
    for (long i = 0; i < total; ++i) {
        long at = offset + i;
        if (at >= size) {
            // Offset and length are rounded separately and can together pass the end by a sample;
            // without wrap the layer stops there.
            if (!wrap) break;
            at %= size;
        }
        if (at < 0) continue;
        const float t = static_cast<float>(i * dt);
        double f = FrequencyAt(l, t);
        if (l.vibratoRate > 0 && l.vibratoDepth != 0)
            f *= std::pow(2.0, l.vibratoDepth * std::sin(TwoPi * l.vibratoRate * t) / 12.0);
        const double inc = std::clamp(f * dt, 0.0, 0.5);
        double s = 0;
        switch (l.wave) {
            case Waveform::Sine:
                s = std::sin(TwoPi * phase);
                break;
            case Waveform::Triangle:
                s = phase < 0.5 ? 4 * phase - 1 : 3 - 4 * phase;
                break;
            case Waveform::Saw:
                s = 2 * phase - 1 - PolyBlep(phase, inc);
                break;
            case Waveform::Square: {
                s = phase < duty ? 1.0 : -1.0;
                s += PolyBlep(phase, inc);
                // Moves the falling edge to phase 0 for PolyBlep: with duty 0.25, phase 0.25 gives
                // 1.0, which wraps to 0.
                double shifted = phase + 1.0 - duty;
                shifted -= std::floor(shifted);
                s -= PolyBlep(shifted, inc);
                break;
            }
            case Waveform::Noise:
                noise ^= noise << 13;
                noise ^= noise >> 17;
                noise ^= noise << 5;
                s = noise / 2147483647.5 - 1.0;
                break;
        }
        // Accumulating the phase keeps the wave continuous while slide and vibrato change the
        // frequency.
        phase += inc;
        phase -= std::floor(phase);
        if (filtered) {
            // The sweep is recomputed every 32 samples: smooth to the ear, cheap to render.
            if (l.filter.cutoffEnd >= 0 && (i & 31) == 0) {
                double u = l.duration > 0 ? t / l.duration : 1.0;
                filter.Set(Slide(l.filter.cutoff, l.filter.cutoffEnd, u, l.slide), l.filter.resonance);
            }
            s = filter.Process(s, l.filter.type);
        }
        out[static_cast<size_t>(at)] += static_cast<float>(s * EnvelopeAt(l.envelope, l.duration, t) * l.volume * gain);
    }
}

size_t SampleCount(const SoundRecipe& recipe) {
    return static_cast<size_t>(std::lround(RecipeSeconds(recipe) * SampleRate));
}

std::vector<float> Render(const SoundRecipe& recipe) {
    std::vector<float> out(SampleCount(recipe), 0.0f);
    for (const auto& l : recipe.layers)
        AddLayer(l, recipe.volume, out, static_cast<long>(std::lround(l.delay * SampleRate)), false);
    for (float& s : out) s = std::clamp(s, -1.0f, 1.0f);
    return out;
}

float NoteFrequency(const std::string& name) {
    if (name.size() < 2) return 0;
    static const int base[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G, semitones above C
    char letter = name[0];
    if (letter >= 'a' && letter <= 'g') letter = static_cast<char>(letter - 'a' + 'A');
    if (letter < 'A' || letter > 'G') return 0;
    int semitone = base[letter - 'A'];
    size_t i = 1;
    if (name[i] == '#') {
        ++semitone;
        ++i;
    } else if (name[i] == 'b') {
        --semitone;
        ++i;
    }
    if (i >= name.size()) return 0;
    bool negative = name[i] == '-';
    if (negative) ++i;
    // One digit must end the name. The length test comes first, so "A-" returns before a digit is
    // looked for.
    if (i + 1 != name.size() || name[i] < '0' || name[i] > '9') return 0;
    int octave = (name[i] - '0') * (negative ? -1 : 1);
    // Bb5: 11 - 1 = 10, plus 6 * 12 is 82, or about 932.3 Hz. Cb4 gives 59, the B below.
    int midi = (octave + 1) * 12 + semitone;  // C4 = 60, A4 = 69
    return static_cast<float>(440.0 * std::pow(2.0, (midi - 69) / 12.0));
}

}  // namespace Synth
