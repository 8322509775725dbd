#pragma once
#include <map>
#include <string>
#include <vector>

#include "platform/audio/sound_recipe.h"
#include "platform/base/json.h"

// One line of a tune: which instrument plays it and its steps, written as words separated by
// blanks. A note name ("C4", "F#3", "Bb2") starts a note, "x" strikes the instrument at its own
// pitch (drums), "-" holds the previous note one more step and "." is a rest. Bars are joined in
// order; a line shorter than the tune repeats until the tune ends.
struct MusicTrack {
    std::string instrument;
    std::vector<std::string> bars;
    float volume = 1;  // gain of this line
};

// A tune for the sequencer, as authored in assets/Music/NAME.json (background loops) or in
// assets/Sounds (short jingles that do not loop). Instruments are synth layers whose pitch and
// held duration each note replaces.
struct MusicRecipe {
    std::string name;
    float bpm = 120;       // beats per minute
    int stepsPerBeat = 4;  // steps are sixteenth notes by default
    bool loop = true;      // loops fold their release tails into the start; jingles end after their tails
    float gate = 0.85f;    // share of a note's steps it is held before its release
    float volume = 1;      // gain of the whole mix
    std::map<std::string, SynthLayer> instruments;
    std::vector<MusicTrack> tracks;

    // What a recipe may ask for; outside it is refused at load.
    static constexpr float LeastBpm = 20;
    static constexpr float MostBpm = 400;
    static constexpr int MostStepsPerBeat = 16;
    static constexpr float MostSeconds = 300;  // the whole tune, tails included (the game's loops last 10-14 s)
};

void from_json(const Json& j, MusicTrack& t);
void from_json(const Json& j, MusicRecipe& r);
