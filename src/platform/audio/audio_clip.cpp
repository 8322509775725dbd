#include "platform/audio/audio_clip.h"

#include <map>

#include "platform/app/resources.h"
#include "platform/audio/sequencer.h"
#include "platform/audio/synth.h"
#include "platform/audio/voice.h"
#include "platform/base/log.h"

namespace {
std::map<std::string, AudioClipPtr>& Cache() {
    static std::map<std::string, AudioClipPtr> cache;
    return cache;
}

std::string BaseName(const std::string& path) {
    auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}
}  // namespace

AudioClip::AudioClip(std::string name, std::vector<float> samples, int frequency)
    : name_(std::move(name)), data_(std::move(samples)), frequency_(frequency) {}

AudioClipPtr AudioClip::Load(const std::string& path) {
    auto& cache = Cache();
    if (auto it = cache.find(path); it != cache.end()) return it->second;
    auto json = Resources::LoadJson(path);
    if (!json) return nullptr;
    try {
        std::vector<float> samples;
        // A recipe with tracks is a tune for the sequencer, one with a voice a spoken line, one
        // with layers alone a single sound.
        if (json->contains("tracks"))
            samples = Sequencer::Render(json->get<MusicRecipe>());
        else if (json->contains("voice"))
            samples = Voice::Render(json->get<VoiceRecipe>());
        else
            samples = Synth::Render(json->get<SoundRecipe>());
        auto clip = std::make_shared<const AudioClip>(BaseName(path), std::move(samples), Synth::SampleRate);
        cache[path] = clip;
        return clip;
    } catch (const std::exception& e) {
        Log::Error("Resources: " + path + ".json is malformed: " + e.what());
        return nullptr;
    }
}

std::vector<AudioClipPtr> AudioClip::LoadAll(const std::string& folder) {
    std::vector<AudioClipPtr> out;
    for (const auto& p : Resources::ListFolder(folder))
        if (auto c = Load(p)) out.push_back(std::move(c));
    return out;
}

void AudioClip::ClearCache() { Cache().clear(); }
