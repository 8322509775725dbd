/*
 * Fills the envelope, filter, layer and recipe structs from JSON, with one from_json per type.
 * Each keeps a static table tying a key to a member and its limits, built on the first call and
 * reused after, and passes the object to that table's Read. The limits bound the time, pitch and
 * gain a recipe can ask of the synth.
 */
#include "platform/audio/sound_recipe.h"
#include "platform/base/record_fields.h"

namespace {
// Loudness and pitch figures no cue comes near; past them a recipe is broken, not loud or high.
constexpr double MostGain = 10;
// Also used negated as the lower limit of cutoffEnd and frequencyEnd, where a negative number is a
// switch and not a pitch.
constexpr double MostHertz = 100000;
constexpr size_t MostLayers = 64;
}  // namespace

// Attack, decay and release are times in seconds, while sustain is a level and so stops at 1.
void from_json(const Json& j, Envelope& e) {
    static const RecordFields<Envelope> fields = {
        Field::Number("attack", &Envelope::attack, 0, MostLayerSeconds),
        Field::Number("decay", &Envelope::decay, 0, MostLayerSeconds),
        Field::Number("sustain", &Envelope::sustain, 0, 1),
        Field::Number("release", &Envelope::release, 0, MostLayerSeconds),
    };
    fields.Read(j, e);
}

// The cutoff must be at least 1 Hz, while cutoffEnd may be negative because its sign turns the
// sweep off.
void from_json(const Json& j, FilterSpec& f) {
    static const RecordFields<FilterSpec> fields = {
        Field::Choice("type", &FilterSpec::type,
                      {{"none", FilterType::None},
                       {"lowpass", FilterType::LowPass},
                       {"highpass", FilterType::HighPass},
                       {"bandpass", FilterType::BandPass}}),
        Field::Number("cutoff", &FilterSpec::cutoff, 1, MostHertz),
        // Negative: no sweep.
        Field::Number("cutoffEnd", &FilterSpec::cutoffEnd, -MostHertz, MostHertz),
        Field::Number("resonance", &FilterSpec::resonance, 0, 1),
    };
    fields.Read(j, f);
}

// Delay, duration and release are limited separately, so a layer may end as late as 180 s into the
// clip. Duty stays clear of 0 and 1, where a square wave would be a constant level. A vibrato
// depth of 48 semitones is four octaves, a factor of 16 in frequency. The seed's limit is the
// largest uint32_t.
void from_json(const Json& j, SynthLayer& l) {
    using L = SynthLayer;
    // A layer is rendered into memory whole: a minute is past any cue, a million seconds is 176 GB.
    static const RecordFields<L> fields = {
        Field::Choice("wave", &L::wave,
                      {{"sine", Waveform::Sine},
                       {"square", Waveform::Square},
                       {"saw", Waveform::Saw},
                       {"triangle", Waveform::Triangle},
                       {"noise", Waveform::Noise}}),
        Field::Choice("slide", &L::slide, {{"linear", SlideCurve::Linear}, {"exponential", SlideCurve::Exponential}}),
        Field::Number("delay", &L::delay, 0, MostLayerSeconds),
        Field::Number("duration", &L::duration, 0, MostLayerSeconds),
        Field::Number("frequency", &L::frequency, 0, MostHertz),
        // Negative: no slide.
        Field::Number("frequencyEnd", &L::frequencyEnd, -MostHertz, MostHertz),
        Field::Number("volume", &L::volume, 0, MostGain),
        Field::Number("duty", &L::duty, 0.05, 0.95),
        Field::Number("vibratoRate", &L::vibratoRate, 0, 1000),
        Field::Number("vibratoDepth", &L::vibratoDepth, 0, 48),
        Field::Record("envelope", &L::envelope),
        Field::Record("filter", &L::filter),
        Field::Whole("seed", &L::seed, 0, 4294967295LL),
    };
    fields.Read(j, l);
}

// Layer and recipe gains are limited one by one and multiply: 10 and 10 make 100.
void from_json(const Json& j, SoundRecipe& r) {
    static const RecordFields<SoundRecipe> fields = {
        Field::Text("name", &SoundRecipe::name),
        Field::Number("volume", &SoundRecipe::volume, 0, MostGain),
        Field::Records("layers", &SoundRecipe::layers, MostLayers).Required(),
    };
    // Read has to come first, since the check below looks at the filled struct.
    fields.Read(j, r);
    // A cue without a layer plays silence, which no author means.
    if (r.layers.empty()) throw RecordError("layers", "is empty, expected at least one layer");
}
