/*
 * Checks how the SDL audio output attaches to the shared mixer and detaches from it, and which
 * drivers it would try. The device tests choose a driver through the environment before Open(),
 * then compare the device's state with the mixer's. Both the variable and the mixer outlive a
 * test, so the fixture resets them.
 */
#include "platform/backends/sdl/sdl_audio.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/audio/audio_mixer.h"
#include "support/engine_fixture.h"

namespace {
// SDL reads the driver name when its audio part starts, so each test picks one before opening.
class SdlAudioDevice : public EngineFixture {
protected:
    void TearDown() override {
        unsetenv("SDL_AUDIODRIVER");
        AudioMixer::Get().Reset();
        EngineFixture::TearDown();
    }
};
}  // namespace

TEST_F(SdlAudioDevice, AnOpenDeviceDrainsTheMixerUntilClosed) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    SdlAudio audio;
    ASSERT_TRUE(audio.Open());
    EXPECT_TRUE(audio.isOpen());
    EXPECT_TRUE(AudioMixer::Get().deviceAttached());
    audio.Close();
    EXPECT_FALSE(audio.isOpen());
    EXPECT_FALSE(AudioMixer::Get().deviceAttached());
}

TEST_F(SdlAudioDevice, WithoutADeviceTheGamePlaysSilent) {
    // A name SDL does not know makes Open() fail on a machine with a sound card too.
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    SdlAudio audio;
    EXPECT_FALSE(audio.Open());
    EXPECT_FALSE(audio.isOpen());
    EXPECT_FALSE(AudioMixer::Get().deviceAttached());  // the mixer keeps time by itself
    audio.SetPaused(true);                             // harmless without a device
    audio.Close();
}

TEST(SdlAudioDrivers, WithoutSoundCardsAlsaAndSndioAreLeftOutAndSoAreTheFileAndSilentDrivers) {
    const std::vector<std::string> compiled{"pulseaudio", "alsa", "sndio", "pipewire", "dsp", "disk", "dummy"};
    struct Case {
        bool soundCards;
        std::string drivers;
    };
    // Without sound cards, alsa, sndio, disk and dummy drop out of the seven names; the remaining
    // three keep their order.
    for (const Case& c : {Case{true, ""}, Case{false, "pulseaudio,pipewire,dsp"}})
        EXPECT_EQ(SdlAudio::DriversToTry(compiled, c.soundCards), c.drivers) << c.soundCards;
    EXPECT_EQ(SdlAudio::DriversToTry({"alsa", "dummy"}, false), "")
        << "nothing left to try: SDL's own choice fails as it would, once";
}
