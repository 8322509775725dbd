#pragma once
#include "platform/audio/audio_mixer.h"
#include "support/engine_fixture.h"

// The engine fixture with the mixer emptied before and after each test, since its voices and
// groups outlive the world.
class AudioFixture : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        AudioMixer::Get().Reset();
    }
    void TearDown() override {
        EngineFixture::TearDown();
        AudioMixer::Get().Reset();
    }
};
