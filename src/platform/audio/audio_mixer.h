#pragma once
#include <cstdint>
#include <mutex>
#include <vector>

#include "platform/audio/audio_clip.h"

// Every sound that is playing, mixed into one stereo stream at 44100 Hz. The game thread starts
// and steers voices; the audio device's thread drains the stream with Mix. That pair of threads is
// the one place in the engine that shares data under a lock, held only for short copies and the mix.
// With no device attached (headless, tests), each frame advances the voices by the frame's real
// time without rendering, so sounds still end and the voice table stays small.
class AudioMixer {
public:
    static constexpr int SampleRate = 44100;  // frames per second of the mixed stream
    static constexpr int MaxVoices = 32;      // a new voice beyond this replaces the oldest one-shot

    static AudioMixer& Get();

    // Device thread: writes `frames` stereo frames (left, right, left, …), each sample in [-1, 1].
    void Mix(float* interleavedStereo, int frames);
    // Back end: true while a device drains the stream (then only Mix moves playback on).
    void SetDeviceAttached(bool attached);
    bool deviceAttached() const;

    // Game thread. A group is one AudioSource: its volume, mute and pause apply to all its voices.
    int CreateGroup();
    void SetGroup(int group, float volume, bool mute, bool paused);
    void StopGroup(int group);
    void RemoveGroup(int group);  // stops its voices too

    // Starts a voice at the clip's start; returns its id, or 0 when nothing can play.
    int Play(const AudioClipPtr& clip, int group, float gain, bool loop);
    void StopVoice(int voice);
    void SetVoiceLoop(int voice, bool loop);
    bool IsVoiceActive(int voice) const;  // still playing or paused, not ended or stopped
    double VoiceTime(int voice) const;    // seconds into its clip; 0 once gone
    int ActiveVoices() const;

    void SetMasterVolume(float volume);

    // Moves every unpaused voice on by `seconds` without rendering (no device attached).
    void Advance(double seconds);
    // Back to start-up: no voices, no groups, no device, full master volume (tests).
    void Reset();

private:
    AudioMixer() = default;
    struct Voice {
        int id = 0;
        int group = 0;
        AudioClipPtr clip;
        size_t position = 0;  // next sample to play
        float gain = 1;
        bool loop = false;
        bool ended = false;
    };
    struct Group {
        int id = 0;
        float volume = 1;
        bool mute = false;
        bool paused = false;
    };
    const Group* FindGroup(int id) const;
    Voice* FindVoice(int id);
    const Voice* FindVoice(int id) const;
    void EnsureTicking();
    void Reap();

    mutable std::mutex mutex_;
    std::vector<Voice> voices_;
    std::vector<Group> groups_;
    float master_ = 1;
    bool device_ = false;
    bool ticking_ = false;
    int nextVoice_ = 1;
    int nextGroup_ = 1;
};
