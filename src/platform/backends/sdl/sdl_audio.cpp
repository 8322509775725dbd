#include "platform/backends/sdl/sdl_audio.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "platform/audio/audio_mixer.h"
#include "platform/base/log.h"

namespace {
void Pull(void*, Uint8* stream, int bytes) {
    const int frames = bytes / static_cast<int>(2 * sizeof(float));
    std::memset(stream, 0, static_cast<size_t>(bytes));
    AudioMixer::Get().Mix(reinterpret_cast<float*>(stream), frames);
}

// Whether the system has sound cards ALSA could open; elsewhere than Linux ALSA is not in play.
bool HasSoundCards() {
#ifdef __linux__
    std::error_code ec;
    return std::filesystem::exists("/proc/asound", ec);
#else
    return true;
#endif
}
}  // namespace

std::string SdlAudio::DriversToTry(const std::vector<std::string>& compiled, bool soundCards) {
    if (soundCards) return "";
    std::string list;
    for (const auto& d : compiled)
        if (d != "alsa" && d != "sndio" && d != "disk" && d != "dummy") list += (list.empty() ? "" : ",") + d;
    return list;
}

bool SdlAudio::Open() {
    if (device_) return true;
    std::string why;
    const bool soundCards = HasSoundCards();
    // A driver the player named (SDL_AUDIODRIVER) is theirs to choose.
    const char* named = std::getenv("SDL_AUDIODRIVER");
    if (!named || !*named) {
        std::vector<std::string> compiled;
        for (int i = 0; i < SDL_GetNumAudioDrivers(); ++i) compiled.emplace_back(SDL_GetAudioDriver(i));
        const std::string drivers = DriversToTry(compiled, soundCards);
        if (!drivers.empty()) SDL_SetHint(SDL_HINT_AUDIODRIVER, drivers.c_str());
    }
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
        if (!soundCards) why = "no sound card, and no sound server answered";
        Log::Warning("no audio device (" + why + "); playing without sound", Log::ForPerson);
        if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
        subsystem_ = false;
        return false;
    }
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
