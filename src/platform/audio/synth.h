#pragma once
#include <string>
#include <vector>

#include "platform/audio/sound_recipe.h"

// The game's own tone generator: renders recipes into mono samples at the mixer's rate. Rendering
// is deterministic (noise comes from each layer's seed, never from the game's random source).
namespace Synth {
inline constexpr int SampleRate = 44100;  // samples per second

// Seconds a layer sounds: its held duration plus the release tail.
float LayerSeconds(const SynthLayer& layer);
// Seconds of the whole clip: the latest end of any layer.
float RecipeSeconds(const SoundRecipe& recipe);
// Loudness of the envelope `t` seconds after the layer starts (0..1).
float EnvelopeAt(const Envelope& envelope, float duration, float t);
// Frequency `t` seconds after the layer starts, before vibrato.
float FrequencyAt(const SynthLayer& layer, float t);

// Every layer mixed, scaled by the recipe's volume and kept within [-1, 1].
std::vector<float> Render(const SoundRecipe& recipe);
// Samples Render gives, without rendering.
size_t SampleCount(const SoundRecipe& recipe);
// Adds one layer (scaled by `gain`) into `out` starting at sample `offset`. With `wrap`, samples that
// fall past the end continue at the start, so a looping track's tails lead into its first bar.
void AddLayer(const SynthLayer& layer, float gain, std::vector<float>& out, long offset, bool wrap);

// Hz of a note name such as "A4" (440), "C#3" or "Bb5"; 0 when the text is not a note.
float NoteFrequency(const std::string& name);
}  // namespace Synth
