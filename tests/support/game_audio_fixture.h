#pragma once
#include "support/audio_fixture.h"
#include "support/game_fixture.h"

// The game fixture with the mixer emptied before and after each test.
using GameAudioFixture = MixerEmptied<GameFixture>;
