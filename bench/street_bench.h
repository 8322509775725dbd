#pragma once
// What the street-fight benchmarks share: a frame as the game loop runs it, a clean process state
// before each run, a way to keep a crowd running without reaching the fighter, and the timed loop
// of logic frames.
#include <benchmark/benchmark.h>

#include "battle/enemy_base.h"
#include "battle/enemy_manager.h"
#include "battle/player.h"
#include "core/dispatcher.h"
#include "core/singleton.h"
#include "platform/app/pref_store.h"
#include "platform/base/random.h"
#include "platform/input/input.h"
#include "platform/object/world.h"
#include "platform/time/time.h"

namespace StreetBench {
inline void Frame() {
    World::Get().Tick(1 / 60.f);
    Input::BeginFrame();
}

// The benchmark may run a case more than once: each run starts from a fresh process's state, with
// no tutorial freezing the street.
inline void ResetProcessState() {
    World::Get().Clear();
    Qarvel::Patterns::Dispatcher::Reset();
    Qarvel::Patterns::SingletonRegistry::ResetAll();
    Time::Reset();
    Input::Reset();
    PrefStore::OpenInMemory();
    Random::InitState(1);
    PrefStore::SetString("TutorialMode", "123");
}

// Sends `count` enemies of the three kinds in turn from both sides, starting 60 + 3i units out at
// 16 to 20 units a second.
inline void AddRunners(EnemyManager& em, int count) {
    for (int i = 0; i < count; ++i) {
        const int side = i % 2 == 0 ? -1 : 1;
        EnemyBase* e = em.CreateEnemy(static_cast<char>('0' + i % 3), side, 60 + 3.0f * static_cast<float>(i));
        e->Setup(Player::Instance.get(), &em, 16 + static_cast<float>(i % 5));
    }
}

// Puts every enemy back out on the street, `spacing` units apart, so none reaches the fighter.
inline void Spread(EnemyManager& em, float spacing) {
    const Vector3 at = Player::Instance->transform().position();
    int i = 0;
    for (auto* list : {&em.leftEnemies, &em.rightEnemies})
        for (auto& e : *list)
            if (e)
                e->transform().SetPosition(
                    {at.x + static_cast<float>(e->Side()) * (60 + spacing * static_cast<float>(i++)), at.y, 0});
}

// Times one logic frame an iteration, the crowd spread out again (untimed) every two seconds, and
// reports how many enemies were left standing.
inline void TimeLogicFrames(benchmark::State& state, EnemyManager& em) {
    int frames = 0;
    for (auto _ : state) {
        if (++frames % 120 == 0) {
            state.PauseTiming();
            Spread(em, 3.0f);
            state.ResumeTiming();
        }
        Frame();
    }
    state.counters["live_enemies"] = static_cast<double>(em.leftEnemies.size() + em.rightEnemies.size());
    World::Get().Clear();
}
}  // namespace StreetBench
