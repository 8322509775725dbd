#pragma once
#include <gtest/gtest.h>

#include <cstdint>

#include "platform/app/application.h"
#include "platform/app/game_loop.h"
#include "platform/app/pref_store.h"
#include "platform/app/scene_manager.h"
#include "platform/app/screen.h"
#include "platform/base/random.h"
#include "platform/input/input.h"
#include "platform/object/physics2d.h"
#include "platform/object/world.h"
#include "platform/time/time.h"
#include "platform/time/tweens.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_system.h"

// Every engine test starts from a freshly started engine: no objects, clocks at zero, no input, an
// empty in-memory store, no scene, no quit or pause pending, and a fixed random seed. Process-wide
// state lives on between tests otherwise, so each suite derives from this
// (`using MySuite = EngineFixture;` then TEST_F(MySuite, ...)). It knows only the engine, so the
// engine's tests build without the game; the game's tests use GameFixture (game_fixture.h).
class EngineFixture : public ::testing::Test {
public:
    static constexpr uint64_t Seed = 12345;  // fixed so draws are the same in every run

    // Back to the start-up state; also usable inside a test (e.g. to simulate a new process).
    static void ResetEngine() {
        GameLoop::SetPresenter(nullptr);  // first: a test's fake presenter may be gone already
        World::Get().Clear();
        Tweens::KillAll();  // value tweens have no target that the clear could have killed
        Time::Reset();
        GameLoop::ResetClock();
        Input::Reset();
        Text::SetGlobalScale(1);  // the player's text size of the last test
        PrefStore::OpenInMemory();
        SceneManager::Reset();
        Application::Reset();
        Random::InitState(Seed);
        Physics2D::Reset();           // contacts of objects that no longer exist
        Screen::SetSize(1920, 1080);  // the headless default; some tests change it
        UiSystem::ResetPointers();    // presses held on widgets of the last test
    }

protected:
    void SetUp() override { ResetEngine(); }
    // Objects left behind would otherwise run their hooks in the next test.
    void TearDown() override { ResetEngine(); }

    // Runs `frames` engine frames of 1/60 s real time each.
    static void TickFrames(int frames) {
        for (int i = 0; i < frames; ++i) World::Get().Tick(1 / 60.f);
    }
};
