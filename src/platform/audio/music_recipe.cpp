/*
 * Reads tunes from JSON: absent optional fields keep their defaults, while a track without
 * instrument or bars, or a tune without instruments or tracks, throws.
 */
#include "platform/audio/music_recipe.h"

#include <stdexcept>

void from_json(const Json& j, MusicTrack& t) {
    j.at("instrument").get_to(t.instrument);
    j.at("bars").get_to(t.bars);
    if (j.contains("volume")) j.at("volume").get_to(t.volume);
}

void from_json(const Json& j, MusicRecipe& r) {
    if (j.contains("name")) j.at("name").get_to(r.name);
    if (j.contains("bpm")) j.at("bpm").get_to(r.bpm);
    if (j.contains("stepsPerBeat")) j.at("stepsPerBeat").get_to(r.stepsPerBeat);
    if (j.contains("loop")) j.at("loop").get_to(r.loop);
    if (j.contains("gate")) j.at("gate").get_to(r.gate);
    if (j.contains("volume")) j.at("volume").get_to(r.volume);
    j.at("instruments").get_to(r.instruments);
    j.at("tracks").get_to(r.tracks);
    // Sequencer::StepSeconds divides by the product of these two, so zero must be refused here.
    if (r.bpm <= 0 || r.stepsPerBeat <= 0) throw std::invalid_argument("bpm and stepsPerBeat must be positive");
}
