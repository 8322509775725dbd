#include "platform/audio/music_recipe.h"

#include "platform/base/record_fields.h"

namespace {
constexpr size_t MostLines = 64;    // tracks and instruments of a tune
constexpr size_t MostBars = 10000;  // bars of one track
constexpr double MostGain = 10;
}  // namespace

void from_json(const Json& j, MusicTrack& t) {
    static const RecordFields<MusicTrack> fields = {
        Field::Text("instrument", &MusicTrack::instrument, true).Required(),
        Field::Texts("bars", &MusicTrack::bars, MostBars).Required(),
        Field::Number("volume", &MusicTrack::volume, 0, MostGain),
    };
    fields.Read(j, t);
}

void from_json(const Json& j, MusicRecipe& r) {
    using M = MusicRecipe;
    static const RecordFields<M> fields = {
        Field::Text("name", &M::name),
        // From a slow march to the quickest drum roll: 1e9 beats a minute is no tune.
        Field::Number("bpm", &M::bpm, M::LeastBpm, M::MostBpm),
        Field::Whole("stepsPerBeat", &M::stepsPerBeat, 1, M::MostStepsPerBeat),
        Field::Flag("loop", &M::loop),
        Field::Number("gate", &M::gate, 0, 1),
        Field::Number("volume", &M::volume, 0, MostGain),
        Field::NamedRecords("instruments", &M::instruments, MostLines).Required(),
        Field::Records("tracks", &M::tracks, MostLines).Required(),
    };
    fields.Read(j, r);
    if (r.tracks.empty()) throw RecordError("tracks", "is empty, expected at least one track");
}
