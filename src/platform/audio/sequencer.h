#pragma once
#include <string>
#include <vector>

#include "platform/audio/music_recipe.h"

// Turns a tune into mono samples at the synth's rate by placing one synth layer per note.
namespace Sequencer {
// One note of a track once the words are read.
struct Note {
    int step = 0;         // first step
    int steps = 1;        // steps held, counting the "-" that follow
    float frequency = 0;  // Hz; for "x" the instrument's own
};

// Reads a track's words; false with `error` naming the bad word.
bool ParseSteps(const std::vector<std::string>& bars, std::vector<Note>& notes, int& stepCount, std::string& error);
float StepSeconds(const MusicRecipe& recipe);
// Steps in the whole tune: the longest track.
int TuneSteps(const MusicRecipe& recipe);
// Length of the rendered clip: the tune's steps for a loop; a jingle adds its last tail.
float TuneSeconds(const MusicRecipe& recipe);
// Throws std::invalid_argument for an unknown instrument or a bad step word.
std::vector<float> Render(const MusicRecipe& recipe);
// Samples Render gives, without rendering; throws as Render does.
size_t SampleCount(const MusicRecipe& recipe);
}  // namespace Sequencer
