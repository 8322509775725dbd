/*
 * Drives the frame loop with a fake presenter to pin down when a draw comes relative to the
 * updates, whose size the screen reports, and what shutdown does to the presenter. The loop and
 * the screen are static, so they are linked by whatever was last given to SetPresenter. The
 * presenters live on the stack of their tests, so the pointer is taken back by
 * SetPresenter(nullptr) or by Shutdown before they go out of scope.
 */
#include "platform/app/game_loop.h"

#include <gtest/gtest.h>

#include "platform/app/screen.h"
#include "platform/object/behaviour.h"
#include "platform/object/game_object.h"
#include "support/engine_fixture.h"
#include "support/fake_presenter.h"

namespace {
using GameLoopPresenter = EngineFixture;

// Counts its updates, so a draw can tell which frame's world it shows.
class UpdateCounter : public Behaviour {
public:
    int updates = 0;

protected:
    void Update() override { ++updates; }
};
}  // namespace

TEST_F(GameLoopPresenter, EachFrameIsDrawnOnceAfterTheWorldHasTicked) {
    auto* counter = GameObject::Create("counter")->AddComponent<UpdateCounter>();
    FakePresenter presenter;
    std::vector<int> seen;  // updates run when each draw happened
    // Reading the counter inside the draw exposes the order: drawing ahead of the tick would
    // record 0, 1, 2.
    presenter.onDraw = [&] { seen.push_back(counter->updates); };
    GameLoop::SetPresenter(&presenter);
    for (int i = 0; i < 3; ++i) GameLoop::Frame(1 / 60.f);
    GameLoop::SetPresenter(nullptr);
    GameLoop::Frame(1 / 60.f);  // nothing presents: the world still runs

    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(presenter.frames, 3);
    EXPECT_EQ(counter->updates, 4);
}

TEST_F(GameLoopPresenter, TheScreenIsThePresentersSizeAtOnceAndTheFixedSizeWithoutOne) {
    Screen::SetSize(1920, 1080);
    FakePresenter presenter;
    presenter.size = {1024, 768};
    GameLoop::SetPresenter(&presenter);
    EXPECT_EQ(Screen::width(), 1024);
    EXPECT_EQ(Screen::height(), 768);
    // SetPresenter is not called again, so a size copied at that call would still read 1024 by 768
    // here.
    presenter.size = {2520, 1080};  // a window resized between frames
    EXPECT_EQ(Screen::width(), 2520);
    EXPECT_EQ(Screen::height(), 1080);
    GameLoop::SetPresenter(nullptr);
    EXPECT_EQ(Screen::width(), 1920);
    EXPECT_EQ(Screen::height(), 1080);
}

TEST_F(GameLoopPresenter, ShutdownForgetsThePresenter) {
    FakePresenter presenter;
    GameLoop::SetPresenter(&presenter);
    ASSERT_EQ(GameLoop::presenter(), &presenter);
    GameLoop::Shutdown();
    EXPECT_EQ(GameLoop::presenter(), nullptr);
    EXPECT_EQ(presenter.frames, 0);  // tearing down draws nothing
}
