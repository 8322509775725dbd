/*
 * Maps a source onto the mixer: one group carries its volume, mute and pause, one tracked voice
 * plays its clip, and one-shots are further voices in that group. Settings live in the source's
 * own fields and Sync pushes them, so they can be set before the group exists.
 */
#include "platform/audio/audio_source.h"

#include <algorithm>

#include "platform/audio/audio_mixer.h"
#include "platform/base/event_log.h"

namespace {
void LogSound(const AudioClip& c) { EventLog::Emit("sound", {{"clip", c.name()}}); }
void LogMusic(const AudioClip& c, const char* action) {
    EventLog::Emit("music", {{"clip", c.name()}, {"action", action}});
}
}  // namespace

void AudioSource::LogClip(const AudioClip& c, const char* action) const {
    if (music)
        LogMusic(c, action);
    else
        LogSound(c);
}

int AudioSource::Group() {
    if (!group_) {
        group_ = AudioMixer::Get().CreateGroup();
        // A new group starts at full volume and unmuted, so settings made earlier are passed on
        // before a voice joins it.
        Sync();
    }
    return group_;
}

void AudioSource::Sync() const {
    if (group_) AudioMixer::Get().SetGroup(group_, volume_, mute_, paused_);
}

void AudioSource::Play() {
    if (!clip) return;
    auto& mixer = AudioMixer::Get();
    if (paused_ && voice_ && voiceClip_ == clip && mixer.IsVoiceActive(voice_)) {
        UnPause();
        if (!music) LogSound(*clip);  // a music source has just logged the resume
        return;
    }
    // Stops the clip's voice alone; one-shots play on, and any that were paused resume with the
    // group.
    if (voice_) mixer.StopVoice(voice_);
    paused_ = false;
    int group = Group();
    Sync();
    voice_ = mixer.Play(clip, group, 1, loop_);
    voiceClip_ = clip;
    LogClip(*clip, "play");
}

void AudioSource::Pause() {
    // Tested before paused_ changes, so a repeated Pause logs nothing.
    if (music && !paused_ && voice_ && voiceClip_ && AudioMixer::Get().IsVoiceActive(voice_))
        LogMusic(*voiceClip_, "pause");
    paused_ = true;
    Sync();
}

void AudioSource::UnPause() {
    if (music && paused_ && voice_ && voiceClip_ && AudioMixer::Get().IsVoiceActive(voice_))
        LogMusic(*voiceClip_, "resume");
    paused_ = false;
    Sync();
}

void AudioSource::Stop() {
    if (group_) AudioMixer::Get().StopGroup(group_);
    voice_ = 0;
    voiceClip_ = nullptr;
    paused_ = false;
    Sync();
}

// The voice id is not kept, so a one-shot can only be steered through the group. Started while the
// source is paused, it waits at its beginning until the pause ends.
void AudioSource::PlayOneShot(const AudioClipPtr& oneShot, float volumeScale) {
    if (!oneShot) return;
    AudioMixer::Get().Play(oneShot, Group(), std::max(0.0f, volumeScale), false);
    LogSound(*oneShot);
}

bool AudioSource::isPlaying() const { return voice_ && !paused_ && AudioMixer::Get().IsVoiceActive(voice_); }

float AudioSource::time() const { return voice_ ? static_cast<float>(AudioMixer::Get().VoiceTime(voice_)) : 0.0f; }

void AudioSource::SetVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    Sync();
}

void AudioSource::SetMute(bool mute) {
    mute_ = mute;
    Sync();
}

void AudioSource::SetLoop(bool loop) {
    loop_ = loop;
    if (voice_) AudioMixer::Get().SetVoiceLoop(voice_, loop);
}

void AudioSource::Awake() {
    if (playOnAwake) Play();
}

// Like any speaker, a source that is switched off falls silent.
void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() {
    // Only a source that has made a group has anything to remove.
    if (group_) AudioMixer::Get().RemoveGroup(group_);
    group_ = 0;
    voice_ = 0;
    voiceClip_ = nullptr;
}
