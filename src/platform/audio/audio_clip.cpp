#include "platform/audio/audio_clip.h"

#include <cstdint>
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

bool& OnDemand() {
    static bool later = false;
    return later;
}

std::string BaseName(const std::string& path) {
    auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}
}  // namespace

// The count is read from data_, since the parameter has been moved from by then; data_ must
// therefore be declared before count_.
AudioClip::AudioClip(std::string name, std::vector<float> samples, int frequency)
    : name_(std::move(name)), data_(std::move(samples)), count_(data_.size()), made_(true), frequency_(frequency) {}

AudioClip::AudioClip(std::string name, size_t count, std::function<std::vector<float>()> render, int frequency)
    : name_(std::move(name)), count_(count), render_(std::move(render)), frequency_(frequency) {}

const std::vector<float>& AudioClip::data() const {
    if (made()) return data_;
    // Callers on other threads wait here for the one render. If it throws, the next call tries
    // again.
    std::call_once(making_, [this] {
        if (render_) data_ = render_();
        // With a count of 1000, 990 rendered samples gain 10 zeros and 1010 lose their last 10.
        data_.resize(count_, 0.0f);  // the length told at load stays the length
        render_ = nullptr;
        made_.store(true, std::memory_order_release);
    });
    return data_;
}

std::vector<AudioClipPtr> AudioClip::Unmade() {
    std::vector<AudioClipPtr> out;
    for (const auto& [path, clip] : Cache())
        if (clip && !clip->made()) out.push_back(clip);
    return out;
}

// Applies to clips loaded afterwards: cached ones stay as they are, and spoken lines are still
// rendered during the load.
void AudioClip::RenderOnDemand(bool later) { OnDemand() = later; }

AudioClipPtr AudioClip::Load(const std::string& path) {
    auto& cache = Cache();
    if (auto it = cache.find(path); it != cache.end()) return it->second;
    auto json = Resources::LoadJson(path);
    // A failed load is kept too, so a broken recipe is reported once rather than at every cue.
    if (!json) return cache[path] = nullptr;
    try {
        std::vector<float> samples;
        // A recipe with tracks (or instruments) is a tune for the sequencer, one with a voice a
        // spoken line, one with layers alone a single sound.
        const bool tune = json->contains("tracks") || json->contains("instruments");
        if (OnDemand()) {
            std::shared_ptr<const AudioClip> clip;
            if (json->contains("voice")) {
                // The recording is read and decoded now, so a missing or broken one is reported
                // at load; only the shaping waits. It is kept as stored (four bits a sample, not a
                // float's 32) and decoded again when the clip is made: most lines are never heard.
                auto recipe = json->get<VoiceRecipe>();
                auto stored = std::make_shared<const std::vector<uint8_t>>(Voice::Stored(recipe));
                const size_t length = Voice::ShapedLength(recipe, Voice::Read(recipe, *stored));
                clip = std::make_shared<const AudioClip>(
                    BaseName(path), length,
                    [recipe, stored] { return Voice::Shape(recipe, Voice::Read(recipe, *stored)); }, Synth::SampleRate);
            } else if (tune) {
                auto recipe = json->get<MusicRecipe>();
                const size_t count = Sequencer::SampleCount(recipe);  // throws for what Render throws
                clip = std::make_shared<const AudioClip>(
                    BaseName(path), count, [recipe] { return Sequencer::Render(recipe); }, Synth::SampleRate);
            } else {
                auto recipe = json->get<SoundRecipe>();
                clip = std::make_shared<const AudioClip>(
                    BaseName(path), Synth::SampleCount(recipe), [recipe] { return Synth::Render(recipe); },
                    Synth::SampleRate);
            }
            cache[path] = clip;
            return clip;
        }
        if (tune)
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
        return cache[path] = nullptr;
    }
}

// Clips held elsewhere live on; the next Load of their path makes a separate clip.
void AudioClip::ClearCache() { Cache().clear(); }
