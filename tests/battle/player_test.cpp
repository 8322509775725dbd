/*
 * Drives the fighter with screen taps, finger events or taps put straight into its queue, and
 * checks what comes of them. Input tests follow a touch from its pixel through the left or right
 * half of the screen to the tap listeners, and show that widgets stop it. Combat tests place
 * enemies at chosen distances, advance frames, then read the recorded events together with the
 * fighter's state. Tests that call TutorialsDone get plain combat; those that leave it out may run
 * with a tutorial active. Event counts run on from the start of a test, so some tests clear them
 * between phases.
 */
#include "battle/player.h"

#include "battle/enemy01.h"
#include "battle/input_manager.h"
#include "battle/player_animation.h"
#include "platform/animation/animation_state.h"
#include "platform/animation/skeleton_animation.h"
#include "platform/app/pref_store.h"
#include "platform/app/screen.h"
#include "platform/input/primary_pointer.h"
#include "support/battle_fixture.h"

using TapInput = BattleFixture;

// A pixel column and the side a tap there must report: -1 for left, 1 for right.
struct TapSide {
    float x;
    int side;
};
class ScreenHalves : public BattleFixture, public ::testing::WithParamInterface<TapSide> {};

TEST_P(ScreenHalves, TheHalvedWidthSplitsLeftFromRight) {
    Screen::SetSize(1080, 1920);
    EmptyStreet();
    int seen = 0;
    // Its address is the key that pairs Subscribe with Unsubscribe. The listener captures a local
    // by reference, so it has to be removed before the test returns.
    static const int token = 0;
    InputManager::OnTapClicked.Subscribe(&token, [&](int s) { seen = s; });
    Input::PointerDown({GetParam().x, 800});
    TickFrames(1);
    InputManager::OnTapClicked.Unsubscribe(&token);
    EXPECT_EQ(seen, GetParam().side);
    EXPECT_EQ(InputManager::SideOf(GetParam().x), GetParam().side);
}

// At a width of 1080 the split is at 540: pixel 539 is the last on the left and 540 the first on
// the right. 0 and 1079 are the outermost columns.
INSTANTIATE_TEST_SUITE_P(Pixels, ScreenHalves,
                         ::testing::Values(TapSide{539, -1}, TapSide{540, 1}, TapSide{0, -1}, TapSide{1079, 1}));

namespace {
// Everything on the screen counts as a widget.
struct AllWidgets : WidgetQuery::Provider {
    bool IsOverWidget(Vector2) const override { return true; }
    std::optional<Vector2> FindClickable(const std::string&) const override { return std::nullopt; }
};
}  // namespace

TEST_F(TapInput, ATapOnAWidgetNeverReachesTheFighter) {
    EmptyStreet();
    AllWidgets widgets;
    const WidgetQuery::Provider* before = WidgetQuery::provider();
    // The provider lives on this test's stack, so the earlier one is put back before the second
    // tap, which must get through.
    WidgetQuery::SetProvider(&widgets);
    Tap(1);
    WidgetQuery::SetProvider(before);
    EXPECT_EQ(P().QueuedTaps(), 0u);
    EXPECT_TRUE(events.Of("miss").empty());
    // The same tap without the widget gives a miss, which shows that the silence above came from
    // the widget and not from a tap that does nothing.
    Tap(1);
    EXPECT_EQ(events.Of("miss").size(), 1u);
}

TEST_F(TapInput, TwoFingersLandingInOneFrameOnBothHalvesAreTwoTapsOfTheirSides) {
    Screen::SetSize(1920, 1080);
    EmptyStreet();
    std::vector<int> sides;
    static const int token = 0;
    InputManager::OnTapClicked.Subscribe(&token, [&](int s) { sides.push_back(s); });
    PrimaryPointer pointer;
    pointer.Finger(1, {1700, 400}, TouchPhase::Began);
    pointer.Finger(2, {200, 400}, TouchPhase::Began);
    TickSeconds(1 / 60.f);
    EXPECT_EQ(sides, (std::vector<int>{1, -1}));
    // Held fingers are no new taps; a third that lands and lifts within a frame is one more.
    TickSeconds(2 / 60.f);
    EXPECT_EQ(sides.size(), 2u);
    // Both phases arrive before the next tick, so a tap read only from fingers still down at the
    // tick would be lost.
    pointer.Finger(3, {1500, 300}, TouchPhase::Began);
    pointer.Finger(3, {1500, 300}, TouchPhase::Ended);
    TickSeconds(1 / 60.f);
    InputManager::OnTapClicked.Unsubscribe(&token);
    EXPECT_EQ(sides, (std::vector<int>{1, -1, 1}));
    EXPECT_EQ(events.Of("tap").size(), 3u);
}

using PlayerCombat = BattleFixture;

TEST_F(PlayerCombat, ReachIsTheDefaultRangePlusTheWeaponRange) {
    TutorialsDone();
    EmptyStreet();
    ASSERT_FLOAT_EQ(P().AttackRange(), 5.5f);
    Place('0', 1, 5.4f);
    Tap(1);
    EXPECT_EQ(events.Of("strike").size(), 1u);
    EXPECT_TRUE(events.Of("miss").empty());

    TickSeconds(0.5f);
    ASSERT_EQ(P().state, PlayerState::Idle);
    events.Clear();
    // The reach itself is excluded: 5.4 is struck above, while exactly 5.5 is a miss.
    EnemyBase* far = Place('0', -1, 5.5f);
    Tap(-1);
    EXPECT_TRUE(events.Of("strike").empty());
    EXPECT_EQ(events.Of("miss").size(), 1u);
    EXPECT_FALSE(far->isDead);
}

TEST_F(PlayerCombat, AMissLungesAndIgnoresTapsForHalfASecond) {
    TutorialsDone();
    EmptyStreet();
    const float startX = P().transform().position().x;
    events.Clear();
    Tap(1);
    ASSERT_EQ(events.Of("miss").size(), 1u);
    EXPECT_EQ(P().state, PlayerState::Recovery);
    TickSeconds(0.1f);
    const float lunge = P().transform().position().x - startX;
    // One frame at that speed covers about 1.67 units, so the tolerance allows the lunge to be one
    // frame longer or shorter.
    EXPECT_NEAR(lunge, 5, 1.7f);  // 0.05 s at 100 units per second, in whole frames
    // At 4 units the enemy is well within the reach of 5.5, so a tap kept past the recovery would
    // show up as a strike.
    Place('0', 1, 4);
    Tap(1);  // during the recovery: discarded when it ends
    TickSeconds(0.45f);
    EXPECT_EQ(P().state, PlayerState::Idle);
    EXPECT_EQ(P().QueuedTaps(), 0u);
    EXPECT_TRUE(events.Of("strike").empty());
}

TEST_F(PlayerCombat, AQuickerWeaponSwingsFasterAndRecoversFromAMissSooner) {
    Json quick = Weapon("0", 1.5f, 1.2f);
    quick["StrikeSpeed"] = 2;
    Write("Weapons/0", quick);
    TutorialsDone();
    EmptyStreet();
    EXPECT_FLOAT_EQ(P().RecoveryTime(), Player::RECOVERY_TIME / 2);
    Tap(1);
    ASSERT_EQ(events.Of("miss").size(), 1u);
    TrackEntry* swing = P().skeAni->state()->GetCurrent(0);
    ASSERT_NE(swing, nullptr);
    EXPECT_FLOAT_EQ(swing->TimeScale, 2) << "the swing plays at the weapon's pace";
    // Speed 2 cuts the recovery from 0.5 s to 0.25 s, so 0.3 s is enough here; the next test waits
    // equally long at normal pace and is still recovering.
    TickSeconds(0.3f);
    EXPECT_EQ(P().state, PlayerState::Idle) << "half the baton's half second";
    events.Clear();
    Place('0', 1, 4);
    Tap(1);
    EXPECT_EQ(events.Of("strike").size(), 1u) << "a tap 0.3 s after the miss already strikes";
}

TEST_F(PlayerCombat, AtTheBatonsPaceAMissStillHoldsForHalfASecond) {
    TutorialsDone();
    EmptyStreet();
    Tap(1);
    ASSERT_EQ(events.Of("miss").size(), 1u);
    TickSeconds(0.3f);
    EXPECT_EQ(P().state, PlayerState::Recovery);
    EXPECT_FLOAT_EQ(P().skeAni->state()->GetCurrent(0)->TimeScale, 1);
}

TEST_F(PlayerCombat, QueuedTapsPlayInOrder) {
    TutorialsDone();
    EmptyStreet();
    Place('0', -1, 2);
    Place('0', 1, 2);
    Place('0', -1, 3.2f);  // beyond contact once the fighter has struck the first one
    // All three taps are queued before a frame runs, so the order of the strikes can come only
    // from the queue.
    P().QueueTap(-1);
    P().QueueTap(1);
    P().QueueTap(-1);
    TickSeconds(1);
    auto strikes = events.Of("strike");
    ASSERT_EQ(strikes.size(), 3u);
    EXPECT_EQ(strikes[0]["side"], -1);
    EXPECT_EQ(strikes[1]["side"], 1);
    EXPECT_EQ(strikes[2]["side"], -1);
    EXPECT_EQ(events.Of("enemy_dead").size(), 3u);
}

TEST_F(PlayerCombat, AnUpStrikeIsAlwaysFollowedByTheDownStrike) {
    EmptyStreet();
    PlayerAnimation* ani = P().playerAni.get();
    int ups = 0;
    for (int i = 0; i < 60; ++i) {
        // Null until the first attack has been chosen, hence the checks on it below.
        const AttackInfo* before = ani->lastAttack();
        ani->PlayAttack(1);
        const AttackInfo* now = ani->lastAttack();
        if (before && before->Animation == "T/attack_up") {
            ++ups;
            EXPECT_EQ(now->Animation, "T/attack_down");
        } else if (before) {
            EXPECT_NE(now, before);  // a different record every time
        }
    }
    // Without an up strike among the 60 draws, the follow-up rule would pass untested.
    EXPECT_GT(ups, 0);
}

TEST_F(PlayerCombat, DuringATutorialOnlyItsSideStrikesAndReachIsNotTested) {
    EmptyStreet();
    // Inside the reach of 5.5, while the left enemy at 5.8 is outside it, so the tutorial settles
    // on the right side.
    EnemyBase* right = Place('0', 1, 5.0f);
    EnemyBase* left = Place('0', -1, 5.8f);
    ASSERT_TRUE(P().isTutorialMode);
    ASSERT_EQ(P().TutorialModeSide, 1);
    // Beyond reach now, while the tutorial still asks for the right side.
    right->transform().SetPosition(P().transform().position() + Vector3{8, 0, 0});
    P().QueueTap(-1);
    TickFrames(2);
    // A tap on the wrong side is swallowed: it neither strikes nor costs a miss with its recovery.
    EXPECT_TRUE(events.Of("strike").empty());
    EXPECT_TRUE(events.Of("miss").empty());
    P().QueueTap(1);
    TickFrames(2);
    auto strikes = events.Of("strike");
    ASSERT_EQ(strikes.size(), 1u);
    EXPECT_EQ(strikes[0]["side"], 1);
    EXPECT_EQ(P().markedEnemy.get(), right);
    TickSeconds(0.5f);
    EXPECT_EQ(right->state, EnemyBaseState::Dead);
    EXPECT_FALSE(left->isDead);
    EXPECT_TRUE(events.Of("player_dead").empty());
}

TEST_F(PlayerCombat, DyingTwiceReportsTheLossOnceAndDiesOnce) {
    EmptyStreet();
    P().Dead(1);
    // The second call finds the fighter already dead and must add neither event again.
    P().Dead(1);
    EXPECT_EQ(events.Of("player_dead").size(), 1u);
    EXPECT_EQ(events.Of("level_end").size(), 1u);
    EXPECT_EQ(P().state, PlayerState::Dead);
}

// A strike whose target comes back at the fighter waits until it is within the strike's distance;
// arriving at the stop point lands it only on a target that cannot come closer.
TEST_F(PlayerCombat, ASecondStrikeAtAKnockedBackBruteLandsWithinTheStrikesDistance) {
    TutorialsDone();
    EmptyStreet();
    EnemyBase* brute = Place('1', 1, 3.0f, 17);  // a street runner's speed: it runs back after a hit
    // The brute has to survive the first blow, or there would be no target for the second.
    ASSERT_GT(brute->Health, 1);
    std::vector<float> hitDistances;
    const int listener = EventLog::AddListener([&](const Json& line) {
        // The distance is taken inside the event, at the moment of the hit, because both figures
        // may have moved by the time the frame ends.
        if (line.value("event", "") == "enemy_hit") hitDistances.push_back(EnemyManager::DistanceToPlayer(brute));
    });
    P().QueueTap(1);
    for (int i = 0; i < 60 && hitDistances.empty(); ++i) TickFrames(1);
    ASSERT_EQ(hitDistances.size(), 1u);
    ASSERT_TRUE(events.Of("player_dead").empty());
    P().QueueTap(1);  // at the brute while it flies back
    // Gives up after 240 frames, or once the brute is dead, so a strike that never lands fails the
    // count below instead of hanging.
    for (int i = 0; i < 240 && hitDistances.size() < 2 && brute->state != EnemyBaseState::Dead; ++i) TickFrames(1);
    EventLog::RemoveListener(listener);
    ASSERT_GE(hitDistances.size(), 2u);
    // The small margin is for the distance at the hit; a blow landed merely on reaching the stop
    // point, with the brute still far off, would exceed it.
    EXPECT_LT(hitDistances[1], P().currentAttackAnimationRange + 0.05f);
    EXPECT_TRUE(events.Of("player_dead").empty());
}
