/*
 * Plays a short fight and records the vibration pulses it requests, once with haptics on and once
 * turned off. PulseLog holds the device hook while the fight is stepped frame by frame to the
 * first enemy_hit event, and a direct Dead call supplies the fighter's fall.
 */
#include "core/haptic_cues.h"

#include <gtest/gtest.h>

#include <vector>

#include "battle/enemy_base.h"
#include "battle/player.h"
#include "core/store_keys.h"
#include "platform/app/pref_store.h"
#include "platform/services/haptics.h"
#include "support/battle_fixture.h"

using FightHaptics = BattleFixture;

namespace {
// The pulses the fight asked the device for, in order.
struct PulseLog {
    std::vector<int> pulses;
    PulseLog() {
        // The hook keeps `this`, so a log must not be copied or moved, and the destructor clears
        // the hook before the pointer goes stale.
        Haptics::SetHook([this](int ms) { pulses.push_back(ms); });
    }
    ~PulseLog() { Haptics::SetHook(nullptr); }
};
}  // namespace

TEST_F(FightHaptics, ALandedBlowTicksAndTheFightersFallBuzzesLonger) {
    PulseLog log;
    TutorialsDone();
    EmptyStreet();
    EnemyBase* runner = Place('0', 1, 3.0f);
    P().QueueTap(1);
    // The cap of 60 frames lets a missed blow fail the assertion below instead of looping forever.
    for (int i = 0; i < 60 && events.Of("enemy_hit").empty(); ++i) TickFrames(1);
    ASSERT_FALSE(events.Of("enemy_hit").empty());
    ASSERT_FALSE(log.pulses.empty());
    EXPECT_EQ(log.pulses.front(), HapticCues::HitMs);
    EXPECT_EQ(log.pulses.size(), events.Of("enemy_hit").size());
    TickSeconds(0.5f);
    EXPECT_TRUE(runner->isDead);
    P().Dead(-1);
    EXPECT_EQ(log.pulses.back(), HapticCues::DeathMs);
}

TEST_F(FightHaptics, TurnedOffTheFightNeverVibratesAndTheChoiceIsStored) {
    PulseLog log;
    EXPECT_TRUE(HapticCues::Enabled());  // on until the player says otherwise
    HapticCues::SetEnabled(false);
    // The fallback is 1, so only a stored 0 passes.
    EXPECT_EQ(PrefStore::GetInt(StoreKeys::Haptics, 1), 0);
    TutorialsDone();
    EmptyStreet();
    Place('0', 1, 3.0f);
    P().QueueTap(1);
    for (int i = 0; i < 60 && events.Of("enemy_hit").empty(); ++i) TickFrames(1);
    ASSERT_FALSE(events.Of("enemy_hit").empty());
    P().Dead(-1);
    EXPECT_TRUE(log.pulses.empty());
}
