#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/audio/voice_recipe.h"

// Recorded speech: reading the stored voice clips and shaping them into a sound at the synth's rate.
namespace Voice {
// A voice clip as stored: "SSVA", sample rate and sample count (uint32, little-endian), then 4-bit
// IMA ADPCM codes, low nibble first, from predictor 0 and step index 0.
struct Recording {
    int rate = 0;  // samples per second
    std::vector<float> samples;
};

// A spoken line is a few words: a longer clip is refused (it is decoded into memory whole).
constexpr uint32_t MostSeconds = 60;
// Decodes a stored clip; false with `error` saying what is wrong.
bool Decode(const std::vector<uint8_t>& bytes, Recording& out, std::string& error);
// Encodes samples in [-1, 1] into the stored form (tests, and anyone who records without the tool).
std::vector<uint8_t> Encode(const std::vector<float>& samples, int rate);

// Samples the shaped voice lasts: its recording at `pitch`, the echo's repeats and any later layer.
size_t ShapedLength(const VoiceRecipe& recipe, const Recording& voice);
// The recipe rendered with an already decoded recording (mono, synth rate, within [-1, 1]).
std::vector<float> Shape(const VoiceRecipe& recipe, const Recording& voice);
// Reads and decodes the recording the recipe names; throws std::runtime_error when it is missing or
// broken.
Recording Load(const VoiceRecipe& recipe);
// The recording the recipe names as stored; throws std::runtime_error when it is missing.
std::vector<uint8_t> Stored(const VoiceRecipe& recipe);
// Decodes `bytes`, the recording the recipe names; throws std::runtime_error when it is broken.
Recording Read(const VoiceRecipe& recipe, const std::vector<uint8_t>& bytes);
// Loads the recording the recipe names and shapes it; throws as Load does.
std::vector<float> Render(const VoiceRecipe& recipe);
}  // namespace Voice
