/*
 * Plays the cube scene by tapping halves of the screen and checks the row of cubes, the hit and
 * miss counts and the reported events. The spawner's `enemies` list runs from the nearest cube to
 * the farthest, so its front decides which side is correct. A hit removes the front, adds a cube
 * at the back and starts a short move, so tests run ten more frames before they compare positions.
 */
#include <gtest/gtest.h>

#include "platform/app/game_loop.h"
#include "platform/app/scene_manager.h"
#include "platform/input/input.h"
#include "platform/object/game_object.h"
#include "platform/object/world.h"
#include "prototypes/enemy_cube.h"
#include "prototypes/game_controller_cube.h"
#include "prototypes/spawn_cube_manager.h"
#include "support/event_capture.h"
#include "support/game_fixture.h"

namespace {
// The "CubeRunner" scene as authored, its first row built.
class CubeRunnerTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        SceneManager::LoadScene("CubeRunner");
        SceneManager::ProcessPending();
        spawner = FindObjectOfType<SpawnCubeManager>();
        controller = FindObjectOfType<GameControllerCube>();
        // A fatal failure in SetUp keeps gtest from running the test body, so tests can use both
        // pointers unchecked.
        ASSERT_TRUE(spawner && controller);
        Frame();
    }
    static void Frame() { GameLoop::Frame(1 / 60.f); }
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    // A tap on one half of the screen, pressed and released a frame apart.
    static void Tap(int side) {
        const Vector2 at{side < 0 ? Screen::width() * 0.25f : Screen::width() * 0.75f, Screen::height() * 0.5f};
        Input::PointerDown(at);
        Frame();
        Input::PointerUp(at);
        Frame();
    }
    // The x where a cube of this slot rests: slot 0 lies FirstToPlayerDistance from the middle,
    // each further slot adds SpawnDistance, and side -1 mirrors it to the left.
    float SlotX(int slot, int side) const {
        return side * (spawner->FirstToPlayerDistance + spawner->SpawnDistance * slot);
    }
    EnemyCube* Nearest() const { return spawner->enemies.front().get(); }

    SpawnCubeManager* spawner = nullptr;
    GameControllerCube* controller = nullptr;
};
}  // namespace

TEST_F(CubeRunnerTest, TheFirstRowHasOneCubePerSlotEachOnItsOwnSide) {
    ASSERT_EQ(spawner->enemies.size(), static_cast<size_t>(spawner->InitEnemyNumber));
    int left = 0;
    for (int i = 0; i < spawner->InitEnemyNumber; ++i) {
        EnemyCube* cube = spawner->enemies[i].get();
        ASSERT_TRUE(cube);
        ASSERT_TRUE(cube->side() == -1 || cube->side() == 1);
        left += cube->side() == -1;
        EXPECT_FLOAT_EQ(cube->transform().position().x, SlotX(i, cube->side()));
        EXPECT_FLOAT_EQ(cube->transform().position().y, 0);
    }
    // Both sides must occur; a row entirely on one side fails one of these two checks.
    EXPECT_GT(left, 0);
    EXPECT_LT(left, spawner->InitEnemyNumber);
}

TEST_F(CubeRunnerTest, ACorrectTapTakesTheNearestCubeAndKeepsTheRowFull) {
    for (int round = 0; round < 5; ++round) {
        SCOPED_TRACE(round);
        // These are Ref handles and not raw pointers, so `nearest` reads as empty once its cube is
        // destroyed. `second` is taken before the tap, because the tap changes the indices.
        Ref<EnemyCube> nearest = Nearest();
        Ref<EnemyCube> second = spawner->enemies[1].get();
        Tap(nearest->side());
        EXPECT_FALSE(nearest) << "the taken cube is destroyed";
        EXPECT_EQ(spawner->enemies.size(), static_cast<size_t>(spawner->InitEnemyNumber));
        EXPECT_EQ(Nearest(), second.get());
        // Ten frames are about 0.17 s, so the move is over before the next round starts.
        Frames(10);  // the move's 0.1 s
        EXPECT_NEAR(second->transform().position().x, SlotX(0, second->side()), 1e-4f) << "one slot nearer";
    }
    EXPECT_EQ(controller->hits, 5);
    EXPECT_EQ(controller->misses, 0);
}

TEST_F(CubeRunnerTest, TheNewCubeStartsAtTheLastSlotAndEndsOneSlotNearer) {
    const int n = spawner->InitEnemyNumber;
    Tap(Nearest()->side());
    EnemyCube* added = spawner->enemies.back().get();
    ASSERT_TRUE(added);
    Frames(10);
    // For example, in a row of five the new cube ends at slot 3, the same distance as the cube at
    // index 3.
    EXPECT_NEAR(added->transform().position().x, SlotX(n - 2, added->side()), 1e-4f);
    // The older cubes moved up a slot each, so the new one shares the second-to-last slot with the
    // cube before it and the last slot stays empty.
    for (int i = 0; i < n - 1; ++i) {
        EnemyCube* cube = spawner->enemies[i].get();
        EXPECT_NEAR(cube->transform().position().x, SlotX(i, cube->side()), 1e-4f) << i;
    }
}

TEST_F(CubeRunnerTest, AWrongTapLeavesTheRowAsItIsAndCountsAMiss) {
    EnemyCube* nearest = Nearest();
    std::vector<float> before;
    for (const auto& c : spawner->enemies) before.push_back(c->transform().position().x);
    // Capturing starts before the tap, so its event is recorded.
    EventCapture events;
    Tap(-nearest->side());
    // Long enough for a move to show if the wrong tap had started one.
    Frames(10);
    EXPECT_EQ(Nearest(), nearest);
    ASSERT_EQ(spawner->enemies.size(), before.size());
    for (size_t i = 0; i < before.size(); ++i)
        EXPECT_FLOAT_EQ(spawner->enemies[i]->transform().position().x, before[i]);
    EXPECT_EQ(controller->misses, 1);
    EXPECT_EQ(controller->hits, 0);
    ASSERT_EQ(events.Of("cube_tap").size(), 1u);
    EXPECT_EQ(events.Of("cube_tap")[0]["hit"], false);
    // The right side then still takes it.
    Tap(nearest->side());
    EXPECT_EQ(controller->hits, 1);
}

TEST_F(CubeRunnerTest, TheTapSideIsSplitAtTheIntegerHalfOfTheScreen) {
    Screen::SetSize(1921, 1080);  // half is 960
    // The exact half of 1921 is 960.5, which would put 960 on the left. With the integer half, 960
    // is the first position on the right and 959.5 still counts as left.
    const std::pair<float, int> cases[] = {{959.5f, -1}, {960.0f, 1}};
    for (const auto& [x, side] : cases) {
        SCOPED_TRACE(x);
        // A new capture for each case keeps the count at one event.
        EventCapture events;
        Input::PointerDown({x, 540});
        Frame();
        Input::PointerUp({x, 540});
        Frame();
        ASSERT_EQ(events.Of("cube_tap").size(), 1u);
        EXPECT_EQ(events.Of("cube_tap")[0]["side"], side);
    }
}
