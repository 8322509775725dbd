// One engine frame with a scene's worth of behaviours and routines: the budget every other system
// shares (a 60 Hz phone frame is 16.7 ms).
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "platform/object/game_object.h"
#include "platform/object/world.h"
#include "platform/time/routine.h"
#include "platform/time/time.h"

namespace {
// Moves its object a little every frame, like an enemy running at the fighter.
class Walker : public Behaviour {
public:
    float Speed = 1.5f;  // units per second

protected:
    void Update() override {
        Vector3 p = transform().localPosition();
        p.x += Speed * Time::deltaTime();
        if (std::fabs(p.x) > 10) Speed = -Speed;
        p.y = 0.1f * std::sin(p.x);
        transform().SetLocalPosition(p);
    }
};

// Keeps one routine alive for the whole run, cycling through the waits a game uses.
class Flicker : public Behaviour {
public:
    int flickers = 0;
    Routine Loop() {
        while (true) {
            co_await Seconds(0.05f);
            ++flickers;
            co_await NextFrame();
            co_await Until([this] { return flickers >= 0; });
            co_await EndOfFrame();
        }
    }

protected:
    void OnEnable() override { StartRoutine(Loop()); }
};

void BM_EngineFrame(benchmark::State& state) {
    const int behaviours = static_cast<int>(state.range(0));
    const int routines = static_cast<int>(state.range(1));
    World::Get().Clear();
    Time::Reset();
    for (int i = 0; i < behaviours; ++i) {
        GameObject* g = GameObject::Create("Walker");
        g->transform().SetLocalPosition({static_cast<float>(i % 20) - 10, 0, 0});
        g->AddComponent<Walker>()->Speed = 1 + static_cast<float>(i % 7) * 0.25f;
    }
    for (int i = 0; i < routines; ++i) GameObject::Create("Flicker")->AddComponent<Flicker>();
    World::Get().Tick(1 / 60.f);  // Start hooks out of the way
    for (auto _ : state) World::Get().Tick(1 / 60.f);
    state.counters["behaviours"] = behaviours;
    state.counters["routines"] = routines;
    World::Get().Clear();
}
BENCHMARK(BM_EngineFrame)->Args({1000, 100})->Args({100, 10})->Unit(benchmark::kMicrosecond);
}  // namespace

BENCHMARK_MAIN();
