/*
 * Packs and unpacks mono clips stored as 4-bit ADPCM, and shapes a decoded clip into finished
 * samples at the synth's rate. Render runs the whole path: Stored fetches the bytes, Read decodes
 * them or throws, and Shape resamples, roughens, echoes and adds synth layers. Encode mirrors
 * Decode, and both drive the same AdpcmState so that their predictions match. ShapedLength sizes
 * Shape's buffer, so the two must count delay, voice and echoes alike.
 */
#include "platform/audio/voice.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>

#include "platform/app/resources.h"
#include "platform/audio/synth.h"

namespace {
// Quantiser step sizes, picked by AdpcmState::index. The 89 entries are why Apply limits the index
// to 0..88.
constexpr int Steps[89] = {7,     8,     9,     10,    11,    12,    13,    14,    16,    17,    19,   21,    23,
                           25,    28,    31,    34,    37,    41,    45,    50,    55,    60,    66,   73,    80,
                           88,    97,    107,   118,   130,   143,   157,   173,   190,   209,   230,  253,   279,
                           307,   337,   371,   408,   449,   494,   544,   598,   658,   724,   796,  876,   963,
                           1060,  1166,  1282,  1411,  1552,  1707,  1878,  2066,  2272,  2499,  2749, 3024,  3327,
                           3660,  4026,  4428,  4871,  5358,  5894,  6484,  7132,  7845,  8630,  9493, 10442, 11487,
                           12635, 13899, 15289, 16818, 18500, 20350, 22385, 24623, 27086, 29794, 32767};
// Indexed by a code's low three bits: small differences shrink the next step by one entry, large
// ones grow it by up to eight.
constexpr int IndexMove[8] = {-1, -1, -1, -1, 2, 4, 6, 8};
// Four tag bytes, then the sample rate and the sample count at four bytes each.
constexpr size_t HeaderBytes = 12;

// Low byte first whatever the host's byte order. The caller makes sure that four bytes exist from
// `at`.
uint32_t ReadU32(const std::vector<uint8_t>& b, size_t at) {
    return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 | uint32_t(b[at + 3]) << 24;
}
void WriteU32(std::vector<uint8_t>& b, uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

// The decoder's state; the encoder runs the same steps so both stay in lockstep.
struct AdpcmState {
    // A clip stores no starting state, so encoder and decoder must both begin from these zeros.
    int predictor = 0;
    int index = 0;
    int Apply(int code) {
        const int step = Steps[index];
        // The eighth is added for every code, so even code 0 moves the predictor once the step
        // reaches 8. With step 16, code 5 gives 2 + 16 + 4 = 22, and the index goes from 8 to 12.
        int delta = step >> 3;
        if (code & 4) delta += step;
        if (code & 2) delta += step >> 1;
        if (code & 1) delta += step >> 2;
        predictor = std::clamp(code & 8 ? predictor - delta : predictor + delta, -32768, 32767);
        index = std::clamp(index + IndexMove[code & 7], 0, 88);
        return predictor;
    }
};

size_t Samples(float seconds) { return static_cast<size_t>(std::lround(std::max(0.0f, seconds) * Synth::SampleRate)); }

// Source samples per output sample when the recording is played at `pitch` on the synth's clock.
double Step(const VoiceRecipe& recipe, const Voice::Recording& voice) {
    // A 22050 Hz recording at pitch 1 advances 0.5 source samples per output sample; pitch 2
    // advances 1 and halves the length.
    return double(voice.rate) * recipe.pitch / Synth::SampleRate;
}
size_t VoiceLength(const VoiceRecipe& recipe, const Voice::Recording& voice) {
    // An empty or rateless recording has length 0, which also avoids dividing by a zero step.
    if (voice.samples.empty() || voice.rate <= 0) return 0;
    return static_cast<size_t>(std::ceil(double(voice.samples.size()) / Step(recipe, voice)));
}

// Overdrive into a soft clipper, then coarser amplitude steps: the rougher, the more grit.
float Roughen(float x, float grit) {
    if (grit <= 0) return x;
    const float drive = 1 + 8 * grit;
    // Dividing by tanh(drive) keeps full scale at full scale, so an input of 1 still gives 1.
    float y = std::tanh(drive * x) / std::tanh(drive);
    // Grit 1 leaves 2^4 = 16 levels between 0 and 1; grit near 0 leaves about 2^15.
    const float levels = std::exp2(15 - 11 * grit);
    return std::round(y * levels) / levels;
}
}  // namespace

namespace Voice {
// The header is checked in full before `out` is touched, so a refused clip leaves it as it was and
// only sets `error`.
bool Decode(const std::vector<uint8_t>& bytes, Recording& out, std::string& error) {
    if (bytes.size() < HeaderBytes || bytes[0] != 'S' || bytes[1] != 'S' || bytes[2] != 'V' || bytes[3] != 'A') {
        error = "not a voice clip (no SSVA header)";
        return false;
    }
    const uint32_t rate = ReadU32(bytes, 4), count = ReadU32(bytes, 8);
    // This range also keeps a zero rate out of the division below.
    if (rate < 1000 || rate > 96000) {
        error = "sample rate " + std::to_string(rate) + " out of range";
        return false;
    }
    // Each byte holds two samples. Checking the announced count against the bytes present comes
    // before reserve, which allocates by that count.
    if ((bytes.size() - HeaderBytes) * 2 < count) {
        error = "the clip is cut short: " + std::to_string(count) + " samples announced";
        return false;
    }
    if (count / rate > MostSeconds) {
        error = "the clip lasts more than " + std::to_string(MostSeconds) + " s";
        return false;
    }
    out.rate = static_cast<int>(rate);
    out.samples.clear();
    out.samples.reserve(count);
    AdpcmState state;
    for (uint32_t i = 0; i < count; ++i) {
        const uint8_t byte = bytes[HeaderBytes + i / 2];
        // Even samples sit in the low half of a byte and odd ones in the high half, the order
        // Encode writes.
        const int code = i % 2 ? byte >> 4 : byte & 0x0F;
        out.samples.push_back(static_cast<float>(state.Apply(code)) / 32768.0f);
    }
    return true;
}

std::vector<uint8_t> Encode(const std::vector<float>& samples, int rate) {
    std::vector<uint8_t> out = {'S', 'S', 'V', 'A'};
    WriteU32(out, static_cast<uint32_t>(rate));
    WriteU32(out, static_cast<uint32_t>(samples.size()));
    AdpcmState state;
    for (size_t i = 0; i < samples.size(); ++i) {
        const int target = static_cast<int>(std::lround(std::clamp(samples[i], -1.0f, 1.0f) * 32767));
        const int step = Steps[state.index];
        int diff = target - state.predictor;
        int code = 0;
        if (diff < 0) {
            code = 8;
            diff = -diff;
        }
        // Each bit claims its share of the step if the difference still covers it. With step 16
        // and difference 21, bit 4 leaves 5, bit 2 needs 8 and is skipped, and bit 1 needs 4, so
        // the code is 5.
        if (diff >= step) {
            code |= 4;
            diff -= step;
        }
        if (diff >= step >> 1) {
            code |= 2;
            diff -= step >> 1;
        }
        if (diff >= step >> 2) code |= 1;
        // Moves the predictor to what the decoder will hold, so the next difference corrects this
        // sample's rounding error instead of adding to it.
        state.Apply(code);
        // An odd sample count leaves the last byte's high half at zero: three samples take two
        // bytes.
        if (i % 2 == 0)
            out.push_back(static_cast<uint8_t>(code));
        else
            out.back() = static_cast<uint8_t>(out.back() | code << 4);
    }
    return out;
}

// The echo gap is rounded to samples first and then multiplied, exactly as Shape does. A voice of
// 44100 samples with two repeats 0.25 s apart needs 44100 + 2 * 11025 = 66150. Layers can only
// lengthen this.
size_t ShapedLength(const VoiceRecipe& recipe, const Recording& voice) {
    size_t end = Samples(recipe.delay) + VoiceLength(recipe, voice) +
                 static_cast<size_t>(recipe.echo.repeats) * Samples(recipe.echo.delay);
    for (const SynthLayer& l : recipe.layers) end = std::max(end, Samples(l.delay + Synth::LayerSeconds(l)));
    return end;
}

std::vector<float> Shape(const VoiceRecipe& recipe, const Recording& voice) {
    std::vector<float> dry(VoiceLength(recipe, voice));
    const double step = dry.empty() ? 0 : Step(recipe, voice);
    const size_t last = voice.samples.empty() ? 0 : voice.samples.size() - 1;
    for (size_t i = 0; i < dry.size(); ++i) {
        const double at = i * step;
        // Both neighbours stop at the last sample, so the tail of the resampled voice repeats it
        // rather than reading past the end.
        const size_t a = std::min(static_cast<size_t>(at), last), b = std::min(a + 1, last);
        const float f = static_cast<float>(at - std::floor(at));
        // Linear interpolation: position 2.25 mixes 0.75 of sample 2 with 0.25 of sample 3. Grit
        // comes before the echo, so the repeats carry the roughened voice.
        dry[i] = Roughen(voice.samples[a] * (1 - f) + voice.samples[b] * f, recipe.grit);
    }

    std::vector<float> out(ShapedLength(recipe, voice), 0.0f);
    const size_t start = Samples(recipe.delay), gap = Samples(recipe.echo.delay);
    float level = 1;
    // Pass 0 is the voice itself at full level; with feedback 0.5 the repeats follow at 0.5 and
    // 0.25.
    for (int r = 0; r <= recipe.echo.repeats; ++r, level *= recipe.echo.feedback) {
        const size_t offset = start + static_cast<size_t>(r) * gap;
        for (size_t i = 0; i < dry.size() && offset + i < out.size(); ++i) out[offset + i] += level * dry[i];
    }
    for (const SynthLayer& l : recipe.layers) Synth::AddLayer(l, 1, out, static_cast<long>(Samples(l.delay)), false);
    // Volume scales voice, echoes and layers together, and clamping comes last so that a quiet
    // recipe volume can bring a loud mix back into range.
    for (float& v : out) v = std::clamp(v * recipe.volume, -1.0f, 1.0f);
    return out;
}

std::vector<uint8_t> Stored(const VoiceRecipe& recipe) {
    const std::string file = recipe.voice + ".ima";
    // The recipe's loader tells the fault, with the recipe that names the clip.
    auto bytes = Resources::LoadBytes(file, false);
    if (!bytes) throw std::runtime_error("voice: no voice clip " + file);
    return std::move(*bytes);
}

// Turns Decode's false into an exception that names the clip, so callers get a usable recording or
// none.
Recording Read(const VoiceRecipe& recipe, const std::vector<uint8_t>& bytes) {
    Recording voice;
    std::string error;
    if (!Decode(bytes, voice, error)) throw std::runtime_error(recipe.voice + ".ima: " + error);
    return voice;
}

Recording Load(const VoiceRecipe& recipe) { return Read(recipe, Stored(recipe)); }

std::vector<float> Render(const VoiceRecipe& recipe) { return Shape(recipe, Load(recipe)); }
}  // namespace Voice
