// Fuzz target: the authored records as the game reads them. Each input is written as a record file
// under an assets folder of its own and read through Resources (so the file reader's own refusals
// are part of the run) as every kind of record: waves, weapons, skins, skills, the boss duel's and
// the tap demo's settings, the stick duel's prototype data, sounds, music and voice lines (with the
// real voice clips beside them), and skeletons. The same bytes are read as a stored voice clip and
// as a world-time answer. A record is loaded or refused with a logged error, never a crash, an
// escaping exception or a huge allocation.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "battle/wave_config.h"
#include "boss/b_wave.h"
#include "boss/boss_wave.h"
#include "meta/time_manager.h"
#include "platform/animation/skeleton_data.h"
#include "platform/app/resources.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/voice.h"
#include "platform/base/json.h"
#include "prototypes/stick_animation_data.h"
#include "shop/skill_info.h"
#include "shop/skin_info.h"
#include "shop/weapon_info.h"

namespace {
namespace fs = std::filesystem;

// A private assets folder in memory, with the game's voice clips in it for voice recipes to name.
const fs::path& FuzzRoot() {
    static const fs::path root = [] {
        fs::path dir = "/dev/shm/sidestrike-fuzz-assets-" + std::to_string(getpid());
        fs::create_directories(dir / "Skeletons");
        std::error_code ec;
        fs::copy(fs::path(SIDESTRIKE_ASSETS_DIR) / "Voice", dir / "Voice", fs::copy_options::recursive, ec);
        Resources::SetRoot(dir.string());
        // Headless and the window render sounds when first played; loading checks their size.
        AudioClip::RenderOnDemand(true);
        std::atexit([] {
            std::error_code ignored;
            fs::remove_all(FuzzRoot(), ignored);
        });
        return dir;
    }();
    return root;
}

void Write(const fs::path& file, const uint8_t* data, size_t size) {
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

// The world-time answer read the way the gift reads it: its "datetime", the wall clock on it and
// the instant it names.
void ReadWorldTimeAnswer(const std::string& text) {
    const Json body = Json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (!body.is_object()) return;
    auto it = body.find("datetime");
    if (it == body.end() || !it->is_string()) return;
    const std::string datetime = it->get<std::string>();
    if (auto wall = TimeManager::ParseDateTime(datetime)) {
        const CivilTime utc = TimeManager::UtcOf(datetime, body);
        if (utc.month < 1 || utc.month > 12 || utc.day < 1 || utc.day > 31) __builtin_trap();
    }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const fs::path& root = FuzzRoot();
    Write(root / "Fuzzed.json", data, size);
    Write(root / "Skeletons" / "Fuzzed.json", data, size);

    (void)Resources::Load<WaveConfig>("Fuzzed");
    (void)Resources::Load<WeaponInfo>("Fuzzed");
    (void)Resources::Load<SkinInfo>("Fuzzed");
    (void)Resources::Load<SkillInfo>("Fuzzed");
    (void)Resources::Load<BWave>("Fuzzed");
    (void)Resources::Load<BossLevel>("Fuzzed");
    (void)Resources::Load<StickDuel::AnimationData>("Fuzzed");
    (void)AudioClip::Load("Fuzzed");  // a sound, a tune or a voice line, by what the record holds
    AudioClip::ClearCache();
    (void)SkeletonData::Load("Fuzzed");
    SkeletonData::ClearCache();

    Voice::Recording voice;
    std::string error;
    (void)Voice::Decode(std::vector<uint8_t>(data, data + size), voice, error);
    ReadWorldTimeAnswer(std::string(reinterpret_cast<const char*>(data), size));
    return 0;
}
