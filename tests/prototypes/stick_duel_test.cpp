/*
 * Drives the stick fighter with key presses and fixed frames, against enemies placed at chosen
 * distances. A key press enters the fighter's queue, and from there it becomes an attack if an
 * enemy on that side is within reach, or a miss with a recovery time if not. The manager keeps a
 * list of enemies for each side, which the tests read and sometimes clear to control what a press
 * can find. The later tests cover the timed supply of enemies, the pool their objects come from
 * and the choice of death animations.
 */
#include <gtest/gtest.h>

#include "platform/app/game_loop.h"
#include "platform/app/scene_manager.h"
#include "platform/input/input.h"
#include "platform/object/game_object.h"
#include "platform/object/world.h"
#include "prototypes/combo_manager.h"
#include "prototypes/enemy_animation_data.h"
#include "prototypes/pooling.h"
#include "prototypes/stick_controller.h"
#include "prototypes/stick_enemy.h"
#include "prototypes/stick_enemy_manager.h"
#include "support/event_capture.h"
#include "support/game_fixture.h"

using namespace StickDuel;

namespace {
using State = StickController::StickState;
using EnemyState = StickEnemy::StickEnemyState;

// The "StickDuel" scene as authored, with its supply of enemies stopped so each test places its own.
class StickDuelTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        SceneManager::LoadScene("StickDuel");
        SceneManager::ProcessPending();
        fighter = FindObjectOfType<StickController>();
        manager = FindObjectOfType<StickEnemyManager>();
        ASSERT_TRUE(fighter && manager);
        Frame();  // Start: the fighter takes its data, the supply begins
        // This has to follow the frame above: the routine only begins there, so an earlier stop
        // would find nothing to stop and enemies would arrive during the tests.
        manager->StopAllRoutines();
    }
    static void Frame() { GameLoop::Frame(1 / 60.f); }
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    // A key press and release a frame apart, as the driver sends them.
    static void Press(KeyCode key) {
        Input::KeyDown(key);
        Frame();
        Input::KeyUp(key);
        Frame();
    }
    // Creation puts the enemy at its usual starting distance, so the position is set afterwards.
    // The last argument is its speed, 6 units a second or 0.1 a frame, so an enemy placed at 4.5
    // is at about 4.4 one frame later.
    StickEnemy* EnemyAt(int side, float distance) {
        StickEnemy* e = manager->CreateEnmeyWithInfo(StickEnemy::StickEnemyType::Enemy01, side, 6);
        const Vector3 f = fighter->transform().position();
        e->transform().SetPosition({f.x + side * distance, f.y, f.z});
        return e;
    }
    // Measured in x and y only; a difference in z does not count.
    float Distance(const StickEnemy* e) const {
        return Vector2::Distance(e->transform().position(), fighter->transform().position());
    }

    StickController* fighter = nullptr;
    StickEnemyManager* manager = nullptr;
};
}  // namespace

TEST_F(StickDuelTest, AKeyPressedWhileAttackingWaitsInTheQueueUntilTheFighterIsIdle) {
    // Both enemies stand inside the reach of 5, so both presses can hit.
    StickEnemy* right = EnemyAt(1, 4.5f);
    EnemyAt(-1, 4.8f);
    Input::KeyDown(KeyCode::RightArrow);
    Frame();
    Input::KeyUp(KeyCode::RightArrow);
    EXPECT_EQ(fighter->state, State::Attacking);
    EXPECT_EQ(right->state, EnemyState::Triggered);
    EXPECT_EQ(fighter->target.get(), right);
    Input::KeyDown(KeyCode::LeftArrow);
    Frame();
    Input::KeyUp(KeyCode::LeftArrow);
    ASSERT_EQ(fighter->state, State::Attacking) << "the dash takes more than a frame";
    EXPECT_EQ(fighter->attackQue.size(), 1u);

    // The blow lands, and the queued left press is taken on the same step, at the left enemy.
    EventCapture events;
    // Ends when the left enemy is struck and leaves its list. The limit of 60 frames turns a
    // fighter that never gets there into a failed check instead of an endless loop.
    for (int i = 0; i < 60 && manager->leftEnemies.size() == 1; ++i) Frame();
    EXPECT_TRUE(fighter->attackQue.empty());
    EXPECT_TRUE(manager->rightEnemies.empty()) << "the struck enemy leaves its side's list";
    ASSERT_EQ(events.Of("stick_attack").size(), 1u);
    EXPECT_EQ(events.Of("stick_attack")[0]["side"], -1);
    // One count for each of the two attacks.
    EXPECT_EQ(ComboManager::Instance->attackIndex, 2);
}

TEST_F(StickDuelTest, AMissSwingsRecoversAndEmptiesTheQueue) {
    // Both keys in one frame: left first (nothing there, a miss), then right, which the miss drops.
    StickEnemy* right = EnemyAt(1, 4);
    Input::KeyDown(KeyCode::LeftArrow);
    Input::KeyDown(KeyCode::RightArrow);
    Frame();
    EXPECT_EQ(fighter->state, State::Recovery);
    // The right press is dropped although an enemy stands within reach at 4.
    EXPECT_TRUE(fighter->attackQue.empty());
    EXPECT_EQ(fighter->currentAttackSide, -1);
    EXPECT_EQ(fighter->skeAni->skeleton()->ScaleX, 1.0f) << "faces left, its drawn direction";
    EXPECT_EQ(ComboManager::Instance->attackIndex, 1) << "the swing at the air is a strike too";

    // A press during the recovery waits for it.
    Input::KeyUp(KeyCode::LeftArrow);
    Input::KeyUp(KeyCode::RightArrow);
    right->gameObject()->SetActive(false);  // out of the way before it reaches the fighter
    // Deactivating the enemy does not by itself take it off the list. With the list cleared the
    // next press finds no one, so it has to end as another miss.
    manager->rightEnemies.clear();
    Press(KeyCode::RightArrow);
    EXPECT_EQ(fighter->attackQue.size(), 1u);
    // The two frames of the press already count towards the recovery, so this stops about two
    // frames before its end. The four frames that follow carry it past the end.
    Frames(static_cast<int>(fighter->RecoveryTime * 60) - 4);
    EXPECT_EQ(fighter->state, State::Recovery);
    EXPECT_EQ(fighter->attackQue.size(), 1u);
    Frames(4);
    // The state looks the same before and after, so the empty queue and the changed side are what
    // show that a second recovery has begun.
    EXPECT_EQ(fighter->state, State::Recovery) << "the waiting press was taken: another miss";
    EXPECT_TRUE(fighter->attackQue.empty());
    EXPECT_EQ(fighter->currentAttackSide, 1);
}

TEST_F(StickDuelTest, AnEnemyOutOfReachIsAMissAndOneInReachIsStruck) {
    // The distances leave room for the enemy's own step of 0.1 a frame: 5.2 is still out of reach
    // at 5.1, and 4.9 is within reach either way.
    const std::pair<float, bool> cases[] = {{5.2f, false}, {4.9f, true}};
    for (const auto& [distance, struck] : cases) {
        SCOPED_TRACE(distance);
        // The first case leaves the fighter recovering, and a press would then only wait in the
        // queue. Resetting the state, the queue and the list gives each case the same start.
        fighter->state = State::Idle;
        fighter->attackQue = {};
        manager->rightEnemies.clear();
        EnemyAt(1, distance);
        Input::KeyDown(KeyCode::RightArrow);
        Frame();
        Input::KeyUp(KeyCode::RightArrow);
        EXPECT_EQ(fighter->state, struck ? State::Attacking : State::Recovery);
    }
}

TEST_F(StickDuelTest, TheReachEndsJustShortOfItsLengthAnEnemyAtExactlyThatDistanceIsAMiss) {
    // The cases below are built around this value, so a changed reach in the scene stops the test
    // here with a clear cause.
    ASSERT_EQ(fighter->canAttackRange, 5);
    const std::pair<float, bool> cases[] = {{5.0f, false}, {4.99f, true}};
    for (const auto& [distance, struck] : cases) {
        SCOPED_TRACE(distance);
        fighter->state = State::Idle;
        fighter->attackQue = {};
        manager->rightEnemies.clear();
        // Standing still, so the distance at the key is the one placed.
        StickEnemy* e = manager->CreateEnmeyWithInfo(StickEnemy::StickEnemyType::Enemy01, 1, 0);
        const Vector3 f = fighter->transform().position();
        e->transform().SetPosition({f.x + distance, f.y, f.z});
        Input::KeyDown(KeyCode::RightArrow);
        Frame();
        Input::KeyUp(KeyCode::RightArrow);
        EXPECT_FLOAT_EQ(Distance(e), distance);
        EXPECT_EQ(fighter->state, struck ? State::Attacking : State::Recovery);
    }
}

TEST_F(StickDuelTest, TheFirstEnemyInRangeEndsTheDuelAndFreezesTheRest) {
    // Only this enemy is close enough to strike within the 30 frames. The other two start at 6 and
    // 8 and come nearer by at most 3 units.
    StickEnemy* near = EnemyAt(1, 1.2f);
    StickEnemy* far = EnemyAt(-1, 6);
    StickEnemy* farther = EnemyAt(1, 8);
    EventCapture events;
    for (int i = 0; i < 30 && fighter->state != State::Dead; ++i) Frame();
    ASSERT_EQ(fighter->state, State::Dead);
    EXPECT_EQ(near->state, EnemyState::Attack);
    EXPECT_EQ(near->skeAni->timeScale(), 1.0f) << "the striker finishes its blow";
    EXPECT_EQ(far->skeAni->timeScale(), 0.0f);
    EXPECT_EQ(farther->skeAni->timeScale(), 0.0f);

    // The death matches the strike's type.
    ASSERT_EQ(events.Of("stick_dead").size(), 1u);
    // The type of the strike is not fixed by the test, so the expected animation is derived from
    // the reported type.
    const std::string type = events.Of("stick_dead")[0]["type"];
    const std::string played = fighter->aniState->GetCurrent(0)->animation->name;
    EXPECT_EQ(played, type == "Up" ? "dead_up" : type == "Down" ? "dead_down" : "dead_side");

    // Nothing moves any more, and keys do nothing.
    const Vector3 at = far->transform().position();
    // The press and the 30 frames after it would carry a running enemy 3.2 units, so an unchanged
    // position shows that it is frozen.
    Press(KeyCode::LeftArrow);
    Frames(30);
    EXPECT_EQ(far->transform().position(), at);
    EXPECT_EQ(fighter->state, State::Dead);
    EXPECT_TRUE(events.Of("stick_attack").empty());
}

TEST_F(StickDuelTest, AKilledEnemyGoesBackToItsPoolAndIsReused) {
    StickEnemy* e = EnemyAt(1, 3);
    Press(KeyCode::RightArrow);
    // Press already runs two frames; this waits out the rest of the attack, for at most a second.
    for (int i = 0; i < 60 && fighter->state == State::Attacking; ++i) Frame();
    ASSERT_EQ(fighter->state, State::Idle);
    EXPECT_EQ(e->state, EnemyState::Dead);
    const Vector3 fell = e->transform().position();
    Frames(30);
    EXPECT_EQ(e->transform().position(), fell) << "a dead enemy stays where it fell";
    // Together with the 30 frames above this is 2.5 s, enough for the body to be put away. It is
    // deactivated and not destroyed, which is why `e` can still be read and compared below.
    Frames(120);
    EXPECT_FALSE(e->gameObject()->activeSelf());
    EXPECT_EQ(manager->CreateEnemy(StickEnemy::StickEnemyType::Enemy01), e) << "its pooled copy is free again";
}

TEST_F(StickDuelTest, TheSupplySendsThirtyEnemiesOneEveryOneAndAHalfSecondsThenStops) {
    // A fresh manager with its routine running; the fighter out of reach of everything.
    fighter->transform().SetPosition({0, 1000, 0});
    auto* supply = GameObject::Create("Supply")->AddComponent<StickEnemyManager>();
    // The new manager borrows the scene's pool, and gets it before the frame in which its routine
    // begins.
    supply->Enemy01Pooling = manager->Enemy01Pooling;
    Frame();
    auto count = [&] { return supply->leftEnemies.size() + supply->rightEnemies.size(); };
    // An interval of 1.5 s is 90 frames. With the frame above this makes 89, just short of the
    // first enemy, and the next four pass it. The few frames of slack absorb rounding in the
    // timer.
    Frames(88);
    EXPECT_EQ(count(), 0u);
    Frames(4);
    EXPECT_EQ(count(), 1u);
    // 29 more intervals bring the count from 1 to 30. The five intervals after that would give 35
    // if the supply did not stop.
    Frames(90 * 29);
    EXPECT_EQ(count(), 30u);
    Frames(90 * 5);
    EXPECT_EQ(count(), 30u);
    // The split between the sides is not fixed, so the test only asks that neither side is
    // starved.
    EXPECT_GT(supply->leftEnemies.size(), 5u);
    EXPECT_GT(supply->rightEnemies.size(), 5u);
}

TEST_F(StickDuelTest, ANewEnemyStartsTenUnitsOutOnItsSideRunningAndFacingTheFighter) {
    for (int side : {-1, 1}) {
        SCOPED_TRACE(side);
        StickEnemy* e = manager->CreateEnmeyWithInfo(StickEnemy::StickEnemyType::Enemy01, side, 6);
        const Vector3 f = fighter->transform().position();
        EXPECT_FLOAT_EQ(e->transform().position().x, f.x + side * StickEnemy::TO_PLAYER_DISTANCE);
        EXPECT_EQ(e->state, EnemyState::Running);
        EXPECT_EQ(e->aniState->GetCurrent(0)->animation->name, "run");
        // The sign runs opposite to the fighter's, which faces left at 1: an enemy on the right,
        // which must look left, has -1.
        EXPECT_EQ(e->skeAni->skeleton()->ScaleX, side > 0 ? -1.0f : 1.0f);
        Frame();
        // One frame at speed 6 brings it 0.1 nearer, from 10 to 9.9.
        EXPECT_NEAR(Distance(e), StickEnemy::TO_PLAYER_DISTANCE - 6 / 60.f, 1e-3f);
    }
}

using StickPoolTest = GameFixture;

TEST_F(StickPoolTest, APoolHandsOutFreeCopiesFirstAndGrowsWhenAllAreInUse) {
    Resources::RegisterTemplate("Tests/PoolItem", [](Transform* parent) { return GameObject::Create("Item", parent); });
    // Built the way a scene authors it: the fields are set before the pool wakes.
    auto* authored = [] {
        // The scope ends when the lambda returns, and the pool wakes then with its template and
        // count already set. That is why the two copies exist by the first check below.
        World::BuildScope scope;
        auto* p = GameObject::Create("Authored")->AddComponent<Pooling>();
        p->goTemplate = Resources::LoadTemplate("Tests/PoolItem");
        p->initPoolNumber = 2;
        return p;
    }();
    ASSERT_EQ(authored->poolList.size(), 2u);
    for (const auto& go : authored->poolList) {
        EXPECT_FALSE(go->activeSelf());
        EXPECT_EQ(go->transform().parent(), &authored->transform());
    }
    // Handing out a copy must also mark it as in use, or the second call would return the first
    // copy again.
    GameObject* a = authored->GetPooledObject();
    GameObject* b = authored->GetPooledObject();
    EXPECT_EQ(a, authored->poolList[0].get());
    EXPECT_EQ(b, authored->poolList[1].get());
    // Both copies are taken, so the pool adds a third to its list instead of returning null.
    GameObject* c = authored->GetPooledObject();
    EXPECT_EQ(authored->poolList.size(), 3u);
    EXPECT_TRUE(c->activeSelf());
    // Being inactive is what makes a copy free. Nothing else has to be handed back, and the freed
    // copy is preferred to growing again.
    a->SetActive(false);
    EXPECT_EQ(authored->GetPooledObject(), a);
}

TEST_F(StickPoolTest, DeathsFollowTheStrikesTypeAndAnUnknownTypeIsAnError) {
    auto* data = GameObject::Create("Enemy")->AddComponent<EnemyAnimationData>();
    // Each list has a single entry, so the result depends on the type alone and not on which entry
    // is picked.
    data->DeadUpAnis = {"up"};
    data->DeadDownAnis = {"down"};
    data->DeadSideAnis = {"side"};
    const std::pair<AttackType, const char*> cases[] = {
        {AttackType::Up, "up"}, {AttackType::Down, "down"}, {AttackType::Side, "side"}};
    for (const auto& [type, death] : cases) EXPECT_EQ(data->GetDeadAnimation({"a", type}), death);
    EventCapture events;
    // A value outside the three types yields no animation name and one logged error, and the call
    // returns normally.
    EXPECT_EQ(data->GetDeadAnimation({"a", static_cast<AttackType>(7)}), "");
    ASSERT_EQ(events.Logs("error").size(), 1u);
    EXPECT_EQ(events.Logs("error")[0], "Not found attack with type: 7");

    // The fighter has its own lookup with its own message. It shares the capture with the check
    // above, so the newest entry is read and not the first.
    auto* fighter = GameObject::Create("Fighter")->AddComponent<StickController>();
    EXPECT_EQ(fighter->GetDeadAnimation(static_cast<AttackType>(9)), "");
    EXPECT_EQ(events.Logs("error").back(), "Attack type not found : 9");
}
