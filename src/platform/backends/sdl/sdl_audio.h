#pragma once
#include <SDL.h>

// The sound device: SDL audio at 44100 Hz stereo, its thread draining the engine's mixer. Without a
// device the game plays silent after one warning line and the mixer keeps time by itself.
class SdlAudio {
public:
    SdlAudio() = default;
    ~SdlAudio() { Close(); }
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    bool Open();
    void Close();
    // Going to the background silences the device; coming back resumes it.
    void SetPaused(bool paused);
    bool isOpen() const { return device_ != 0; }

private:
    SDL_AudioDeviceID device_ = 0;
    bool subsystem_ = false;
};
