/*
 * Checks enemies on a live street: running, striking by contact, taking hits, dying and the
 * tutorial that halts everyone. Most tests mark the tutorials as done and clear the street first,
 * then place enemies and advance time; the halt itself is tested with nothing stored. Kinds differ
 * in their answer to a first hit: the plain one stays hit, the brute is knocked back and then
 * strikes, the thrower changes sides and throws. What happened is read from each enemy's state and
 * from the recorded events.
 */
#include "battle/enemy_base.h"

#include "battle/enemy02.h"
#include "battle/enemy03.h"
#include "core/dispatcher.h"
#include "platform/animation/animation_state.h"
#include "platform/animation/skeleton_animation.h"
#include "platform/app/pref_store.h"
#include "support/battle_fixture.h"

using Enemies = BattleFixture;

// The speed picks both the animation and its rate: at 16.55 the enemy plays "run" sped up to about
// 1.28, at 19 it plays "run_fast" at its natural rate. A ScaleX of -1 turns the one on the right
// towards the fighter.
TEST_F(Enemies, RunAnimationAndSpeedFollowTheMoveSpeed) {
    TutorialsDone();
    EmptyStreet();
    EnemyBase* slow = Place('0', 1, 40, 16.55f);
    EnemyBase* fast = Place('0', -1, 40, 19);
    ASSERT_TRUE(slow->aniState && fast->aniState);
    EXPECT_EQ(slow->RunName, "run");
    EXPECT_NEAR(slow->aniState->GetCurrent(0)->TimeScale, 1.2758f, 1e-3f);
    EXPECT_EQ(fast->RunName, "run_fast");
    EXPECT_FLOAT_EQ(fast->aniState->GetCurrent(0)->TimeScale, 1);
    EXPECT_FLOAT_EQ(slow->skeAni->skeleton()->ScaleX, -1);  // right of the fighter
    EXPECT_FLOAT_EQ(fast->skeAni->skeleton()->ScaleX, 1);
    const float before = EnemyManager::DistanceToPlayer(slow);
    TickSeconds(1);
    EXPECT_NEAR(before - EnemyManager::DistanceToPlayer(slow), 16.55f, 0.5f);
}

// The attacker needs at most 0.15 s for its 3 units. The other one then goes idle with its
// animation at 0, and two more seconds must neither move it nor bring a second death or level end.
TEST_F(Enemies, AnEnemyReachingTheFighterStrikesAndFreezesEveryOther) {
    TutorialsDone();
    EmptyStreet();
    EnemyBase* attacker = Place('0', 1, 3, 20);
    EnemyBase* other = Place('0', -1, 20, 20);
    TickSeconds(0.5f);
    auto deaths = events.Of("player_dead");
    ASSERT_EQ(deaths.size(), 1u);
    EXPECT_EQ(deaths[0]["side"], 1);
    EXPECT_EQ(attacker->state, EnemyBaseState::Attacking);
    EXPECT_EQ(other->state, EnemyBaseState::Idle);
    EXPECT_FLOAT_EQ(other->AnimationTimeScale(), 0);
    const Vector3 frozenAt = other->transform().position();
    TickSeconds(2);
    EXPECT_EQ(other->transform().position(), frozenAt);
    EXPECT_EQ(events.Of("player_dead").size(), 1u);
    ASSERT_EQ(events.Of("level_end").size(), 1u);
    EXPECT_EQ(events.Of("level_end")[0]["result"], "lose");
}

// The mark is set directly, without calling Dead, so the enemy goes on running. Its 10 units take
// half a second at speed 20; after a full second it stands at the fighter and still has not
// struck.
TEST_F(Enemies, AMarkedEnemyKeepsRunningButNeverStrikesByContact) {
    TutorialsDone();
    EmptyStreet();
    EnemyBase* e = Place('0', 1, 10, 20);
    e->isDead = true;
    TickSeconds(1);
    EXPECT_TRUE(events.Of("player_dead").empty());
    EXPECT_LT(EnemyManager::DistanceToPlayer(e), 0.5f);
}

// With a health of 2 the first hit only leaves it in BeHit, where it neither recovers nor strikes
// however long it waits; the second hit kills.
TEST_F(Enemies, APlainEnemyStaysHitUntilHitAgain) {
    TutorialsDone();
    EmptyStreet();
    EnemyBase* e = Place('0', 1, 3);
    e->Health = 2;
    e->TakeDamage();
    TickSeconds(2);
    EXPECT_EQ(e->state, EnemyBaseState::BeHit);
    EXPECT_TRUE(events.Of("player_dead").empty());
    e->TakeDamage();
    EXPECT_EQ(e->state, EnemyBaseState::Dead);
}

// A brute has 2 health, and its first hit starts a countdown: at 0.2 s it has been pushed back and
// "hit" is still playing, by 0.6 s the animation is over and the fighter is dead.
TEST_F(Enemies, ABruteIsKnockedBackAndStrikesWhenItsHitAnimationEnds) {
    TutorialsDone();
    EmptyStreet();
    // The static_cast is valid only because Place makes an Enemy02 for code '1'; it is not checked
    // at run time.
    auto* e = static_cast<Enemy02*>(Place('1', 1, 2));
    ASSERT_EQ(e->Health, 2);
    const float before = EnemyManager::DistanceToPlayer(e);
    e->TakeDamage();
    TickSeconds(0.2f);
    EXPECT_NEAR(EnemyManager::DistanceToPlayer(e) - before, Enemy02::KnockBack, 0.01f);
    EXPECT_EQ(e->aniState->GetCurrent(0)->name(), "hit");
    EXPECT_TRUE(events.Of("player_dead").empty());
    TickSeconds(0.4f);
    ASSERT_EQ(events.Of("player_dead").size(), 1u);
}

TEST_F(Enemies, ABruteHitAgainBeforeItsAnimationEndsDiesInstead) {
    TutorialsDone();
    EmptyStreet();
    EnemyBase* e = Place('1', -1, 2);
    e->TakeDamage();
    TickSeconds(0.2f);
    e->TakeDamage();
    TickSeconds(1);
    EXPECT_EQ(e->state, EnemyBaseState::Dead);
    EXPECT_TRUE(events.Of("player_dead").empty());
}

// Position, facing and the manager's front enemy for both sides are checked before any tick, so
// the change of side has to be complete when TakeDamage returns.
TEST_F(Enemies, AThrowerHitOnTheLeftReappearsMirroredOnTheRightAndThrows) {
    TutorialsDone();
    EmptyStreet();
    EnemyBase* e = Place('2', -1, 3);
    const float scaleBefore = e->skeAni->skeleton()->ScaleX;
    e->TakeDamage();
    EXPECT_EQ(e->Side(), 1);
    EXPECT_NEAR(e->transform().position().x - P().transform().position().x, 3.5f, 1e-4f);
    EXPECT_FLOAT_EQ(e->skeAni->skeleton()->ScaleX, -scaleBefore);
    EXPECT_EQ(EM().GetFrontEnemy(1), e);
    EXPECT_EQ(EM().GetFrontEnemy(-1), nullptr);
    // Played at 0.9, the throw comes after 0.45 / 0.9 = 0.5 s, so the checks at 0.45 s and 0.55 s
    // lie on either side of it.
    TickSeconds(0.45f);  // "throw" at 0.45 s of the reappearance played at 0.9
    EXPECT_TRUE(events.Of("player_dead").empty());
    TickSeconds(0.1f);
    ASSERT_EQ(events.Of("player_dead").size(), 1u);
    EXPECT_EQ(events.Of("player_dead")[0]["side"], 1);
}

TEST_F(Enemies, DyingTwicePlaysOneDeathAndPostsOneEvent) {
    TutorialsDone();
    EmptyStreet();
    int posts = 0;
    static const int token = 0;
    Qarvel::Patterns::Dispatcher::RegisterListener(Qarvel::Patterns::EventID::EnemyDead, &token,
                                                   [&](Object*) { ++posts; });
    EnemyBase* e = Place('0', 1, 20);
    e->Dead();
    e->Dead();
    EXPECT_EQ(posts, 1);
    EXPECT_EQ(events.Of("enemy_dead").size(), 1u);
    EXPECT_EQ(EM().GetFrontEnemy(1), nullptr);
    // The listener writes to a local of this test, so it must not stay registered after the test
    // ends.
    Qarvel::Patterns::Dispatcher::RemoveListener(Qarvel::Patterns::EventID::EnemyDead, &token);
}

// Fully opaque at 2.9 s and fully clear at 4.1 s, so the fade itself may take little more than a
// second.
TEST_F(Enemies, TheDeadFadeOutAfterThreeSeconds) {
    TutorialsDone();
    EmptyStreet();
    EnemyBase* e = Place('0', 1, 20);
    e->Dead();
    TickSeconds(2.9f);
    EXPECT_FLOAT_EQ(e->skeAni->GetColor().a, 1);
    TickSeconds(1.2f);
    EXPECT_FLOAT_EQ(e->skeAni->GetColor().a, 0);
    EXPECT_TRUE(e->gameObject()->activeSelf());  // it stays in the street, invisible
}

// TutorialsDone is left out, so the store holds no tag and the first enemy in reach halts both
// sides. Only a strike on it ends the halt, and its tag "1" is then stored, which keeps this kind
// from halting the street again.
TEST_F(Enemies, TheFirstEnemyInReachFreezesTheStreetUntilStruckAndStoresItsTag) {
    EmptyStreet();
    ASSERT_EQ(PrefStore::GetString("TutorialMode"), "");
    EnemyBase* first = Place('0', 1, 8, 16);
    EnemyBase* second = Place('0', -1, 30, 16);
    TickSeconds(0.5f);
    ASSERT_TRUE(EM().isStopEnemies);
    ASSERT_EQ(events.Of("tutorial").size(), 1u);
    EXPECT_EQ(events.Of("tutorial")[0]["side"], 1);
    EXPECT_EQ(events.Of("tutorial")[0]["kind"], 0);
    EXPECT_TRUE(P().isTutorialMode);
    EXPECT_EQ(P().TutorialModeSide, 1);
    EXPECT_FLOAT_EQ(second->AnimationTimeScale(), 0);
    const Vector3 a = first->transform().position(), b = second->transform().position();
    TickSeconds(2);
    EXPECT_EQ(first->transform().position(), a);
    EXPECT_EQ(second->transform().position(), b);
    Tap(1);
    TickSeconds(0.3f);
    EXPECT_EQ(first->state, EnemyBaseState::Dead);
    EXPECT_FALSE(EM().isStopEnemies);
    EXPECT_EQ(PrefStore::GetString("TutorialMode"), "1");
    EXPECT_FALSE(P().isTutorialMode);
    // Kind "1" never freezes the street again.
    TickSeconds(1);
    EXPECT_EQ(events.Of("tutorial").size(), 1u);
}

// The answer is kept between frames: it must follow the store and the enemy's tag at once.
TEST_F(Enemies, TheTutorialIsOpenExactlyWhileTheKindsTagIsNotStored) {
    // The store keeps the finished tags side by side in one string, and a tutorial is open while
    // the enemy's tag is not among them. The steps change the string, the key, the tag and the
    // whole store in turn, as each must renew the kept answer.
    TutorialsDone();
    EmptyStreet();
    EnemyBase* e = Place('0', 1, 30, 16);
    const std::string tag = e->gameObject()->tag();
    ASSERT_FALSE(e->TutorialOpen());
    PrefStore::SetString("TutorialMode", "23");
    // The expected value is worked out from the tag itself: open unless the tag contains a 2 or a
    // 3.
    EXPECT_EQ(e->TutorialOpen(), tag.find_first_of("23") == std::string::npos);
    PrefStore::DeleteKey("TutorialMode");
    EXPECT_TRUE(e->TutorialOpen());
    PrefStore::SetString("TutorialMode", tag);
    EXPECT_FALSE(e->TutorialOpen());
    e->gameObject()->SetTag("9");
    EXPECT_TRUE(e->TutorialOpen()) << "another tag, not stored";
    PrefStore::SetString("TutorialMode", tag + "9");
    EXPECT_FALSE(e->TutorialOpen());
    // Replaces the store without writing the key, so a kept answer that is renewed only by
    // SetString would still say done here.
    PrefStore::OpenInMemory();
    EXPECT_TRUE(e->TutorialOpen()) << "a fresh store has no tutorial done";
}

// Nobody draws the street here, so the hips are posed only because the shadow reads them: each
// frame the shadow must still sit under the hips as this frame's animation puts them.
TEST_F(Enemies, AShadowSitsUnderTheHipsOfThisFramesPoseWithoutAnyDrawing) {
    TutorialsDone();
    EmptyStreet();
    for (const char code : {'0', '1', '2'}) {
        SCOPED_TRACE(code);
        // Code '1' runs in from the left and the other two from the right, so both facings are
        // covered.
        EnemyBase* e = Place(code, code == '1' ? -1 : 1, 30, 18);
        SkeletonAnimation* ske = e->skeAni.get();
        ASSERT_TRUE(ske && ske->state() && e->shadowGo);
        // A second skeleton on the same data, so that posing it in full does not touch the
        // character's own bones and hide a hip that was not updated.
        Skeleton whole(ske->state()->data());
        whole.ScaleX = ske->skeleton()->ScaleX;  // the side it faces
        float lastX = 0;
        for (int frame = 0; frame < 45; ++frame) {
            TickFrames(1);
            ske->state()->Apply(whole);  // the whole pose, worked out apart from the character's own
            const ::Bone* hip = whole.FindBone(e->hipBone);
            ASSERT_NE(hip, nullptr);
            const Vector2 drawn = ske->SkeletonToDrawn().Apply({hip->worldX, hip->worldY});
            const float shadowX = e->shadowGo->transform().position().x;
            EXPECT_NEAR(shadowX, drawn.x, 1e-3f) << "frame " << frame;
            if (frame > 0) {
                // Guards against a shadow that stands still: it must move on in every frame after
                // the first.
                EXPECT_NE(shadowX, lastX) << "the shadow runs along, frame " << frame;
            }
            lastX = shadowX;
        }
        // Removed, with a frame for it to take effect, before the next kind is placed.
        Destroy(e->gameObject());
        TickFrames(1);
    }
}
