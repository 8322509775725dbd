#pragma once
#include <SDL.h>

#include <string>
#include <vector>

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

    // The audio drivers to try, in SDL's order, as SDL's driver hint takes them; "" leaves the
    // choice to SDL. Without sound cards ALSA (and sndio, which falls back on it) can only fail,
    // printing a screenful of its own on the way, so then they are left out, as are the file and
    // silent drivers SDL never picks by itself. `compiled` is SDL's list of drivers.
    static std::string DriversToTry(const std::vector<std::string>& compiled, bool soundCards);

private:
    SDL_AudioDeviceID device_ = 0;
    bool subsystem_ = false;
};
