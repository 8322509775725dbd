// The battle's impact pictures answer the fight's record: a landed blow holds the two pictures and
// flashes the struck enemy, a kill adds "KO", a miss "MISS", slow motion a vignette that eases in
// and out, the fighter's fall a defeat beat; the first-encounter freeze shows the half to tap and
// answers a tap on the other half. None of it moves the fight.
#include "battle/fx/impact_fx.h"

#include <gtest/gtest.h>

#include "battle/fx/tap_hint.h"
#include "core/reduced_motion.h"
#include "platform/animation/skeleton_animation.h"
#include "platform/app/pref_store.h"
#include "platform/object/world.h"
#include "support/battle_fixture.h"

namespace {
using ImpactPictures = BattleFixture;

// Every kind's tutorial already seen, so strikes land without the freeze.

ImpactFx& Fx() {
    ImpactFx* fx = FindObjectOfType<ImpactFx>();
    EXPECT_NE(fx, nullptr);
    return *fx;
}
}  // namespace

TEST_F(ImpactPictures, ALandedBlowHoldsBothPicturesAndFlashesTheStruckEnemyWhichFadesInRealTime) {
    TutorialsDone();
    EmptyStreet();
    EnemyBase* e = Place('1', 1, 3);  // two hits: the first one lands and leaves it standing
    Tap(1);
    for (int i = 0; i < 60 && events.Of("enemy_hit").empty(); ++i) TickFrames(1);
    ASSERT_EQ(events.Of("enemy_hit").size(), 1u);
    EXPECT_TRUE(e->skeAni->holdingDrawing());
    EXPECT_TRUE(P().skeAni->holdingDrawing());
    EXPECT_GT(e->skeAni->flash, 0.8f);
    EXPECT_GE(Fx().liveEffects(), 1);  // the spark
    Time::SetTimeScale(0.25f);         // the flash keeps real time, whatever slow motion does
    TickSeconds(0.2f);
    EXPECT_EQ(e->skeAni->flash, 0);
}

TEST_F(ImpactPictures, CalmerPicturesLandTheSameBlowWithoutTheFlash) {
    TutorialsDone();
    ReducedMotion::Set(true);
    EmptyStreet();
    EnemyBase* e = Place('1', 1, 3);
    Tap(1);
    for (int i = 0; i < 60 && events.Of("enemy_hit").empty(); ++i) {
        TickFrames(1);
        EXPECT_EQ(e->skeAni->flash, 0);
    }
    ASSERT_EQ(events.Of("enemy_hit").size(), 1u);
    EXPECT_TRUE(e->skeAni->holdingDrawing());  // the hit's pause is timing, kept
    for (int i = 0; i < 12; ++i) {
        TickFrames(1);
        EXPECT_EQ(e->skeAni->flash, 0);
    }
}

TEST_F(ImpactPictures, AKillShowsKoAMissShowsMissAndBothGoAway) {
    TutorialsDone();
    EmptyStreet();
    Place('0', 1, 3);
    Tap(1);
    for (int i = 0; i < 60 && events.Of("enemy_dead").empty(); ++i) TickFrames(1);
    ASSERT_EQ(events.Of("enemy_dead").size(), 1u);
    const int afterKill = Fx().liveEffects();
    EXPECT_GE(afterKill, 2);  // spark and KO
    TickSeconds(1);
    EXPECT_EQ(Fx().liveEffects(), 0);
    Tap(-1);
    ASSERT_EQ(events.Of("miss").size(), 1u);
    EXPECT_EQ(Fx().liveEffects(), 1);
    TickSeconds(1);
    EXPECT_EQ(Fx().liveEffects(), 0);
}

TEST_F(ImpactPictures, SlowMotionEasesAVignetteInAndOutButAPauseDoesNot) {
    TutorialsDone();
    EmptyStreet();
    EXPECT_EQ(Fx().vignette(), 0);
    Time::SetTimeScale(0.4f);
    TickFrames(3);
    const float early = Fx().vignette();
    EXPECT_GT(early, 0);
    EXPECT_LT(early, 1);  // eased, not switched
    TickSeconds(0.5f);
    EXPECT_EQ(Fx().vignette(), 1);
    Time::SetTimeScale(1);
    TickFrames(3);
    EXPECT_LT(Fx().vignette(), 1);
    TickSeconds(0.5f);
    EXPECT_EQ(Fx().vignette(), 0);
    Time::SetTimeScale(0);  // paused
    TickSeconds(0.5f);
    EXPECT_EQ(Fx().vignette(), 0);
}

TEST_F(ImpactPictures, TheFightersFallBringsTheDefeatBeat) {
    TutorialsDone();
    EmptyStreet();
    EXPECT_EQ(Fx().defeat(), 0);
    Place('0', 1, 0.5f);  // inside an enemy's reach: it strikes
    for (int i = 0; i < 120 && events.Of("player_dead").empty(); ++i) TickFrames(1);
    ASSERT_EQ(events.Of("player_dead").size(), 1u);
    TickSeconds(1);
    EXPECT_EQ(Fx().defeat(), 1);
}

TEST_F(ImpactPictures, TheFreezeShowsTheHalfToTapAndAnswersTheOtherHalf) {
    EmptyStreet();  // tutorials still to come
    TapHint* hint = FindObjectOfType<TapHint>();
    ASSERT_NE(hint, nullptr);
    EXPECT_FALSE(hint->showing());
    Place('0', 1, 3);
    for (int i = 0; i < 60 && events.Of("tutorial").empty(); ++i) TickFrames(1);
    ASSERT_FALSE(events.Of("tutorial").empty());
    TickFrames(1);
    EXPECT_EQ(hint->side(), 1);
    Tap(-1);  // the wrong half: nothing strikes, the hint answers
    EXPECT_TRUE(events.Of("strike").empty());
    EXPECT_GT(hint->wrongCue(), 0);
    TickSeconds(1);
    EXPECT_EQ(hint->wrongCue(), 0);
    EXPECT_TRUE(hint->showing());
    Tap(1);
    for (int i = 0; i < 60 && events.Of("enemy_dead").empty(); ++i) TickFrames(1);
    TickFrames(2);
    EXPECT_FALSE(hint->showing());
}
