/*
 * Connects the SDL sound device to the engine's mixer. `Open` starts the audio subsystem and a
 * device whose callback, `Pull`, asks the mixer for samples on SDL's audio thread. `Close` undoes
 * whichever of the two steps succeeded and may be called repeatedly.
 */
#include "platform/backends/sdl/sdl_audio.h"

#include <cstring>
#include <string>

#include "platform/audio/audio_mixer.h"
#include "platform/base/log.h"

namespace {
void Pull(void*, Uint8* stream, int bytes) {
    // A frame is one float for each of two channels, 8 bytes, so a buffer of 8192 bytes holds 1024
    // frames.
    const int frames = bytes / static_cast<int>(2 * sizeof(float));
    std::memset(stream, 0, static_cast<size_t>(bytes));
    AudioMixer::Get().Mix(reinterpret_cast<float*>(stream), frames);
}
}  // namespace

bool SdlAudio::Open() {
    if (device_) return true;
    std::string why;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        why = SDL_GetError();
    } else {
        subsystem_ = true;
        SDL_AudioSpec want{}, have{};
        want.freq = AudioMixer::SampleRate;
        want.format = AUDIO_F32SYS;
        want.channels = 2;
        want.samples = 1024;  // about 23 ms: short enough for strike sounds to feel immediate
        want.callback = &Pull;
        // No changes allowed: SDL converts to whatever the hardware wants, the mixer stays simple.
        device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
        if (!device_) why = SDL_GetError();
    }
    if (!device_) {
        Log::Warning("no audio device (" + why + "); playing without sound");
        if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
        subsystem_ = false;
        return false;
    }
    // A device opens paused, so the mixer learns of it before the first callback can run.
    AudioMixer::Get().SetDeviceAttached(true);
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

void SdlAudio::SetPaused(bool paused) {
    if (device_) SDL_PauseAudioDevice(device_, paused ? 1 : 0);
}

void SdlAudio::Close() {
    if (device_) {
        // Closing comes before the mixer is told, so no callback is pulling samples when it goes
        // back to keeping time itself.
        SDL_CloseAudioDevice(device_);  // waits for the callback to finish
        device_ = 0;
        AudioMixer::Get().SetDeviceAttached(false);
    }
    if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    subsystem_ = false;
}
