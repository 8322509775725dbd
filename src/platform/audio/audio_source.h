#pragma once
#include "platform/audio/audio_clip.h"
#include "platform/object/behaviour.h"

// A speaker on an object: plays its clip (once or looping) and any number of overlapping one-shots.
// Volume, mute and pause apply to everything it plays; a muted source keeps playing silently, so
// its music keeps its place. Every Play and PlayOneShot logs a `sound` event with the clip's name;
// a music source logs `music` {clip, action} instead, action "play", "pause" or "resume".
class AudioSource : public Behaviour {
public:
    AudioClipPtr clip;         // what Play plays; changing it takes effect at the next Play
    bool playOnAwake = false;  // start `clip` when the object first becomes active
    bool music = false;        // log as the music source: starts, pauses and resumes of `clip`

    // Starts `clip` from the beginning; resumes it instead when that same clip is paused.
    void Play();
    void Pause();  // the clip and the one-shots hold their places
    void UnPause();
    void Stop();  // the clip and every one-shot
    // Plays `oneShot` once over whatever is playing, at `volumeScale` times the source's volume.
    void PlayOneShot(const AudioClipPtr& oneShot, float volumeScale = 1);

    bool isPlaying() const;  // `clip` is playing (false while paused or once it has ended)
    float time() const;      // seconds into `clip`

    void SetVolume(float volume);  // 0..1
    bool mute() const { return mute_; }
    void SetMute(bool mute);
    bool loop() const { return loop_; }
    void SetLoop(bool loop);
    bool isPaused() const { return paused_; }

protected:
    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Sync() const;
    void LogClip(const AudioClip& c, const char* action) const;
    int Group();

    int group_ = 0;           // the mixer's group for this source, made on first use
    int voice_ = 0;           // the voice playing `clip`, 0 when none
    AudioClipPtr voiceClip_;  // the clip that voice plays (`clip` may have changed since)
    float volume_ = 1;
    bool mute_ = false;
    bool loop_ = false;
    bool paused_ = false;
};
