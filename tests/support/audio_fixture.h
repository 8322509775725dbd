#pragma once
#include "platform/audio/audio_mixer.h"
#include "support/engine_fixture.h"

// A fixture with the mixer emptied before and after each test, since its voices and groups outlive
// the world. Over the engine fixture for the engine's tests (AudioFixture) or over the game's.
template <class Fixture>
class MixerEmptied : public Fixture {
protected:
    void SetUp() override {
        Fixture::SetUp();
        AudioMixer::Get().Reset();
    }
    void TearDown() override {
        Fixture::TearDown();
        AudioMixer::Get().Reset();
    }
};

using AudioFixture = MixerEmptied<EngineFixture>;
