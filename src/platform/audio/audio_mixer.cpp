/*
 * Keeps a table of playing voices and a table of groups, and sums the voices into a stereo float
 * buffer. Game-side calls add voices or change their flags and gain; Mix reads the same tables
 * under one mutex and moves each position on. With no device attached, a per-frame system calls
 * Advance instead, which moves positions by elapsed time. Voices leave in two stages: something
 * marks them ended, then Reap drops them before the lock is released. FindGroup, FindVoice and
 * Reap take no lock themselves, so callers must hold it.
 */
#include "platform/audio/audio_mixer.h"

#include <algorithm>

#include "platform/object/world.h"
#include "platform/time/time.h"

namespace {}

AudioMixer& AudioMixer::Get() {
    static AudioMixer mixer;
    return mixer;
}

// The pointer aims into groups_ and goes stale once that vector changes, so use it only while the
// lock is held. Mix and Advance treat null as "no group": full group volume and not paused.
const AudioMixer::Group* AudioMixer::FindGroup(int id) const {
    for (const auto& g : groups_)
        if (g.id == id) return &g;
    return nullptr;
}
AudioMixer::Voice* AudioMixer::FindVoice(int id) {
    for (auto& v : voices_)
        if (v.id == id) return &v;
    return nullptr;
}
const AudioMixer::Voice* AudioMixer::FindVoice(int id) const {
    for (const auto& v : voices_)
        if (v.id == id) return &v;
    return nullptr;
}

void AudioMixer::Mix(float* out, int frames) {
    if (!out || frames <= 0) return;
    // Silence goes in first because voices add to the buffer; skipped voices then simply
    // contribute nothing.
    std::fill(out, out + 2 * static_cast<size_t>(frames), 0.0f);
    std::lock_guard<std::mutex> lock(mutex_);
    for (auto& v : voices_) {
        if (v.ended || !v.clip) continue;
        const Group* g = FindGroup(v.group);
        // Skipping before the position moves is what lets a paused voice resume on the very same
        // sample.
        if (g && g->paused) continue;
        // A muted voice keeps moving, so muted music keeps its place.
        const float gain = v.gain * master_ * (g ? (g->mute ? 0.0f : g->volume) : 1.0f);
        const auto& data = v.clip->data();
        const size_t n = data.size();
        // Without this, a looping empty clip would wrap to position 0 and read past the end of its
        // data.
        if (n == 0) {
            v.ended = true;
            continue;
        }
        for (int f = 0; f < frames; ++f) {
            // Testing before the read lets a loop wrap inside one buffer: 250 frames of a
            // 100-sample clip play 100, 100 and 50 samples and leave the position at 50.
            if (v.position >= n) {
                if (!v.loop) {
                    v.ended = true;
                    break;
                }
                v.position = 0;
            }
            const float s = data[v.position++] * gain;
            out[2 * f] += s;
            out[2 * f + 1] += s;
        }
        // A one-shot whose last sample landed on the buffer's last frame ends now, not one
        // callback later.
        if (!v.loop && v.position >= n) v.ended = true;
    }
    // The sum is what needs limiting: two voices at 0.8 add up to 1.6, which becomes 1.
    for (int i = 0; i < 2 * frames; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
    Reap();
}

// The index stays put after a removal because the voice moved in may have ended too: with A and C
// ended, [A, B, C] becomes [C, B], then [B].
void AudioMixer::Reap() {
    // Swap-and-pop keeps the device thread free of allocations.
    for (size_t i = 0; i < voices_.size();) {
        if (voices_[i].ended) {
            voices_[i] = std::move(voices_.back());
            voices_.pop_back();
        } else {
            ++i;
        }
    }
}

// Clip pointers are gathered under the lock but their data is made outside it, so Mix is not kept
// waiting. The flag changes last, after those clips have been asked for their data.
void AudioMixer::SetDeviceAttached(bool attached) {
    std::vector<AudioClipPtr> playing;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        for (const Voice& v : voices_)
            if (v.clip) playing.push_back(v.clip);
    }
    if (attached)
        for (const auto& clip : playing) clip->data();  // voices started before the device came
    std::lock_guard<std::mutex> lock(mutex_);
    device_ = attached;
}
bool AudioMixer::deviceAttached() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return device_;
}

// Ids count up from 1 and are not handed out again after RemoveGroup or Reset.
int AudioMixer::CreateGroup() {
    std::lock_guard<std::mutex> lock(mutex_);
    groups_.push_back(Group{nextGroup_, 1, false, false});
    return nextGroup_++;
}

void AudioMixer::SetGroup(int group, float volume, bool mute, bool paused) {
    std::lock_guard<std::mutex> lock(mutex_);
    for (auto& g : groups_)
        if (g.id == group) {
            g.volume = std::clamp(volume, 0.0f, 1.0f);
            g.mute = mute;
            g.paused = paused;
        }
}

void AudioMixer::StopGroup(int group) {
    std::lock_guard<std::mutex> lock(mutex_);
    for (auto& v : voices_)
        if (v.group == group) v.ended = true;
    Reap();
}

// Voices and group go under one lock. A voice left behind would find no group and play on at full
// group volume, even if the group had been muted or paused.
void AudioMixer::RemoveGroup(int group) {
    std::lock_guard<std::mutex> lock(mutex_);
    for (auto& v : voices_)
        if (v.group == group) v.ended = true;
    Reap();
    groups_.erase(std::remove_if(groups_.begin(), groups_.end(), [group](const Group& g) { return g.id == group; }),
                  groups_.end());
}

// Returns 0 for a null or empty clip, or when loops fill the whole table; real ids start at 1. The
// mutex is not recursive and deviceAttached locks it, so that call has to come before this
// method's own lock.
int AudioMixer::Play(const AudioClipPtr& clip, int group, float gain, bool loop) {
    if (!clip || clip->samples() == 0) return 0;
    // A device reads samples on its own thread, in a callback that must not wait: a clip made on
    // demand is made here, on the caller's thread, before any voice plays it.
    if (deviceAttached()) clip->data();
    EnsureTicking();
    std::lock_guard<std::mutex> lock(mutex_);
    if (static_cast<int>(voices_.size()) >= MaxVoices) {
        // The oldest one-shot makes room (voices keep start order until reaped); loops are never cut.
        auto oldest = std::find_if(voices_.begin(), voices_.end(), [](const Voice& v) { return !v.loop; });
        if (oldest == voices_.end()) return 0;
        voices_.erase(oldest);
    }
    Voice v;
    v.id = nextVoice_++;
    v.group = group;
    v.clip = clip;
    v.gain = std::max(0.0f, gain);
    v.loop = loop;
    voices_.push_back(std::move(v));
    return voices_.back().id;
}

void AudioMixer::StopVoice(int voice) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (Voice* v = FindVoice(voice)) v->ended = true;
    Reap();
}

void AudioMixer::SetVoiceLoop(int voice, bool loop) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (Voice* v = FindVoice(voice)) v->loop = loop;
}

bool AudioMixer::IsVoiceActive(int voice) const {
    std::lock_guard<std::mutex> lock(mutex_);
    const Voice* v = FindVoice(voice);
    return v && !v->ended;
}

// Position over the clip's rate: sample 22050 at 44100 Hz gives 0.5. A looping voice starts again
// from 0 at each wrap.
double AudioMixer::VoiceTime(int voice) const {
    std::lock_guard<std::mutex> lock(mutex_);
    const Voice* v = FindVoice(voice);
    if (!v || v->ended || !v->clip) return 0;
    return static_cast<double>(v->position) / v->clip->frequency();
}

int AudioMixer::ActiveVoices() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return static_cast<int>(std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return !v.ended; }));
}

void AudioMixer::SetMasterVolume(float volume) {
    std::lock_guard<std::mutex> lock(mutex_);
    master_ = std::clamp(volume, 0.0f, 1.0f);
}

void AudioMixer::Advance(double seconds) {
    if (seconds <= 0) return;
    std::lock_guard<std::mutex> lock(mutex_);
    // Rounds to the nearest sample: 0.016 s is 705.6, so 706.
    const size_t step = static_cast<size_t>(seconds * SampleRate + 0.5);
    for (auto& v : voices_) {
        if (v.ended || !v.clip) continue;
        const Group* g = FindGroup(v.group);
        if (g && g->paused) continue;
        const size_t n = static_cast<size_t>(v.clip->samples());
        v.position += step;
        if (v.position >= n) {
            // One step can span several loops, so the remainder is taken: position 900 plus 2500
            // in a 1000-sample clip gives 3400, then 400. The n > 0 test keeps an empty clip away
            // from a modulo by zero.
            if (v.loop && n > 0)
                v.position %= n;
            else
                v.ended = true;
        }
    }
    Reap();
}

// Installed once, since a second system would advance every voice twice per frame. The callback
// asks for the device state each frame, so attaching or detaching needs no reinstall.
void AudioMixer::EnsureTicking() {
    if (ticking_) return;
    ticking_ = true;
    // Sounds follow real time, never the game's time scale: a paused game still hears its music.
    World::Get().InstallSystem(FrameSystem::Audio, [this] {
        if (!deviceAttached()) Advance(Time::unscaledDeltaTime());
    });
}

// The id counters and ticking_ are left as they are, so ids from before a reset match no later
// voice or group.
void AudioMixer::Reset() {
    std::lock_guard<std::mutex> lock(mutex_);
    voices_.clear();
    groups_.clear();
    master_ = 1;
    device_ = false;
}
