// Fuzz target: the authored-record loaders. Each input is one JSON file read as every kind of
// record; a record is loaded or refused with an exception, never a crash or a huge allocation.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>

#include "battle/wave_config.h"
#include "platform/animation/skeleton_data.h"
#include "platform/audio/music_recipe.h"
#include "platform/audio/sound_recipe.h"
#include "platform/base/json.h"
#include "shop/skin_info.h"
#include "shop/weapon_info.h"

namespace {
template <class T>
void Try(const Json& j) {
    try {
        T value = j.get<T>();
        (void)value;
    } catch (const std::exception&) {
    }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    Json j = Json::parse(text, nullptr, false);
    if (!j.is_discarded()) {
        Try<WaveConfig>(j);
        Try<WeaponInfo>(j);
        Try<SkinInfo>(j);
        Try<SoundRecipe>(j);
        Try<MusicRecipe>(j);
    }
    std::string error;
    (void)SkeletonData::Parse("Fuzzed", text, &error);
    return 0;
}
