/*
 * Turns the step words of a tune into timed notes, and those into mono samples. ParseSteps reads
 * one track; Place repeats each track to the tune's length and gives every note a layer, a gain
 * and a start sample; Render adds those layers into one buffer. Nothing is kept between calls, so
 * each function parses the recipe again. The length is checked before the buffer is allocated.
 */
#include "platform/audio/sequencer.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <stdexcept>
#include <string>

#include "platform/audio/synth.h"

namespace Sequencer {

// "C4 - . x" gives C4 at step 0 for two steps, a strike at step 3, and a count of 4. The hold
// carries across bars, so a bar may open with "-". On failure, the outputs keep what was read
// before the bad word.
bool ParseSteps(const std::vector<std::string>& bars, std::vector<Note>& notes, int& stepCount, std::string& error) {
    notes.clear();
    stepCount = 0;
    bool holding = false;
    for (const auto& bar : bars) {
        std::istringstream words(bar);
        std::string w;
        while (words >> w) {
            if (w == "-") {
                // After a rest or at the very start "-" only passes time. While holding is true
                // there is at least one note, which makes back() valid.
                if (holding) ++notes.back().steps;
            } else if (w == ".") {
                holding = false;
            } else if (w == "x") {
                // Frequency 0 marks a strike; NoteLayer tests for it and leaves the instrument's
                // pitch and duration alone.
                notes.push_back(Note{stepCount, 1, 0});
                holding = true;
            } else if (float f = Synth::NoteFrequency(w); f > 0) {
                notes.push_back(Note{stepCount, 1, f});
                holding = true;
            } else {
                error = "\"" + w + "\" is not a note, x, - or .";
                return false;
            }
            ++stepCount;
        }
    }
    return true;
}

// At 120 beats a minute and 4 steps per beat, a step lasts 60 / 480 = 0.125 s.
float StepSeconds(const MusicRecipe& r) { return 60.0f / (r.bpm * static_cast<float>(r.stepsPerBeat)); }

int TuneSteps(const MusicRecipe& r) {
    int longest = 0;
    for (const auto& t : r.tracks) {
        std::vector<Note> notes;
        int steps = 0;
        std::string error;
        // A track that does not parse adds no length here; Place is what throws for it.
        if (ParseSteps(t.bars, notes, steps, error)) longest = std::max(longest, steps);
    }
    return longest;
}

namespace {
// The layer one note plays: the instrument with the note's pitch (keeping the instrument's slide
// ratio) and, for pitched notes, a held time that follows the note's steps.
SynthLayer NoteLayer(const SynthLayer& instrument, const Note& n, const MusicRecipe& r) {
    SynthLayer l = instrument;
    if (n.frequency > 0) {
        // An instrument sliding from 200 to 100 Hz has ratio 0.5, so a 440 Hz note ends at 220.
        // The -1 stands for no slide.
        float ratio = instrument.frequencyEnd > 0 && instrument.frequency > 0
                          ? instrument.frequencyEnd / instrument.frequency
                          : -1;
        l.frequency = n.frequency;
        l.frequencyEnd = ratio > 0 ? n.frequency * ratio : -1;
        // Two steps of 0.125 s at gate 0.85 hold for 0.2125 s. The gate may be 0, hence the floor.
        l.duration = std::max(0.01f, n.steps * StepSeconds(r) * r.gate);
    }
    return l;
}

struct Placed {
    SynthLayer layer;
    float gain;
    long start;
};

std::vector<Placed> Place(const MusicRecipe& r, int tuneSteps) {
    std::vector<Placed> out;
    const float step = StepSeconds(r);
    for (const auto& t : r.tracks) {
        auto inst = r.instruments.find(t.instrument);
        if (inst == r.instruments.end())
            throw std::invalid_argument("track uses unknown instrument \"" + t.instrument + "\"");
        std::vector<Note> notes;
        int steps = 0;
        std::string error;
        if (!ParseSteps(t.bars, notes, steps, error))
            throw std::invalid_argument("track " + t.instrument + ": " + error);
        // A line with no steps would leave base unchanged and the loop below would not end.
        if (steps == 0) continue;
        // A short line repeats to fill the tune.
        for (int base = 0; base < tuneSteps; base += steps)
            for (const auto& n : notes) {
                // Notes are in step order, so the rest of this pass is late too. A 6-step line in
                // a 16-step tune starts at 0, 6 and 12, and the last pass keeps only its steps 0
                // to 3.
                if (base + n.step >= tuneSteps) break;
                // Rounded from the tune's start rather than summed note by note, so rounding
                // errors do not pile up.
                long start = std::lround((base + n.step) * step * Synth::SampleRate);
                out.push_back(Placed{NoteLayer(inst->second, n, r), t.volume * r.volume, start});
            }
    }
    return out;
}
}  // namespace

float TuneSeconds(const MusicRecipe& r) {
    const int steps = TuneSteps(r);
    float length = steps * StepSeconds(r);
    // A loop returns before Place runs, so this call alone does not report a loop's unknown
    // instrument.
    if (r.loop) return length;
    for (const auto& p : Place(r, steps))
        length = std::max(length, static_cast<float>(p.start) / Synth::SampleRate + Synth::LayerSeconds(p.layer));
    return length;
}

namespace {
// A tune is rendered into memory whole, so its length is bounded before anything is made.
size_t CheckedSamples(const MusicRecipe& r) {
    if (TuneSteps(r) == 0) throw std::invalid_argument("tracks hold no step: the tune would be silence");
    const float seconds = TuneSeconds(r);
    // Written as a negation so that NaN is refused as well.
    if (!(seconds <= MusicRecipe::MostSeconds))
        throw std::out_of_range("the tune lasts " + std::to_string(seconds) + " s, more than " +
                                std::to_string(static_cast<int>(MusicRecipe::MostSeconds)) + " s");
    return static_cast<size_t>(std::lround(seconds * Synth::SampleRate));
}
}  // namespace

size_t SampleCount(const MusicRecipe& r) {
    // Runs before the length check, as in Render, so both throw the same error first.
    Place(r, TuneSteps(r));  // finds the faults Render would throw for
    return CheckedSamples(r);
}

std::vector<float> Render(const MusicRecipe& r) {
    const int steps = TuneSteps(r);
    const auto placed = Place(r, steps);
    std::vector<float> out(CheckedSamples(r), 0.0f);
    for (const auto& p : placed) Synth::AddLayer(p.layer, p.gain, out, p.start, r.loop);
    // Clamped once all layers are in, because overlapping notes can add up past 1.
    for (float& s : out) s = std::clamp(s, -1.0f, 1.0f);
    return out;
}

}  // namespace Sequencer
