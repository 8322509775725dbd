// The frame a player sees in the street fight: the real "GamePlay" scene entered as the next level
// is (no level select left open), with N skeletal enemies running at the fighter on screen, rain
// and fog, timed in three steps that each include the one before: the battle's logic alone, logic
// and collecting the frame's draw commands, and logic, collection and rasterising the frame at
// 1920x1080 into memory (bands on as many threads as the process may use, at most four: pin it with
// taskset to measure one, two or four cores). The drawn frame also reports what logic and drawing
// took of it, per frame, as counters.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>

#include "street_bench.h"

#include "battle/enemy_base.h"
#include "battle/enemy_manager.h"
#include "battle/game_manager.h"
#include "battle/player.h"
#include "core/game_info.h"
#include "core/level_manager.h"
#include "platform/app/pref_store.h"
#include "platform/app/scene_manager.h"
#include "platform/app/screen.h"
#include "platform/backends/sdl/sdl_draw.h"
#include "platform/backends/sdl/sdl_offscreen.h"
#include "platform/camera/camera.h"
#include "platform/object/game_object.h"
#include "platform/object/transform.h"
#include "platform/object/world.h"
#include "platform/render/draw_list.h"
#include "platform/render/renderer.h"
#include "platform/services/device_clock.h"

namespace {
using namespace StreetBench;
constexpr int Level = 25;        // a street level (not a boss duel) well into the game
constexpr int SpreadEvery = 20;  // frames; enemies run about 6 units in that time
constexpr float Nearest = 9;     // units from the fighter: just out of his reach
constexpr float Farthest = 31;   // and just inside the screen's edge (the view is 67 units wide)

// The street as a player comes to it from the last level's win: the scene loads with the next level
// chosen and the fight begins at once, with rain and fog out of the scene's weather effects and an
// evening's backdrop. Then `enemies` more enemies join the level's own.
EnemyManager& EnterStreet(int enemies) {
    ResetProcessState();
    PrefStore::SetInt("FIRSTTIME", 1);
    GameInfo::IsNew.SetValue(false);  // not from the menu: no level select
    LevelManager::SetCurrentLevel(Level);
    LevelManager::SetChoiceLevel(Level);
    DeviceClock::Set("2027-01-03T20:00:00");
    Screen::SetSize(1920, 1080);
    SceneManager::LoadScene("GamePlay");
    Frame();
    if (GameObject* weather = GameObject::Find("weather")) {
        Transform& w = weather->transform();
        for (int i = 0; i < w.childCount(); ++i) {
            GameObject* effect = w.GetChild(i)->gameObject();
            effect->SetActive(effect->name() == "rain" || effect->name() == "fog");
        }
    }
    for (int i = 0; i < 180 && !GameManager::Instance->IsGameStarted; ++i) Frame();
    EnemyManager& em = *EnemyManager::Instance;
    for (int i = 0; i < enemies; ++i) {
        const int side = i % 2 == 0 ? -1 : 1;
        EnemyBase* e = em.CreateEnemy(static_cast<char>('0' + i % 3), side, 60);
        e->Setup(Player::Instance.get(), &em, 16 + static_cast<float>(i % 5));
    }
    Frame();
    return em;
}

// Every enemy back on the screen, spread evenly from just out of the fighter's reach to the edge on
// its own side (a big crowd stands closer together; none reaches him between two spreads).
void OnScreen(EnemyManager& em) {
    const Vector3 at = Player::Instance->transform().position();
    for (auto* list : {&em.leftEnemies, &em.rightEnemies}) {
        const int n = static_cast<int>(list->size());
        int i = 0;
        for (auto& e : *list)
            if (e) {
                const float k = n > 1 ? static_cast<float>(i++) / static_cast<float>(n - 1) : 0.5f;
                e->transform().SetPosition(
                    {at.x + static_cast<float>(e->Side()) * (Nearest + (Farthest - Nearest) * k), at.y, 0});
            }
    }
}

template <class Step>
void Street(benchmark::State& state, Step&& step) {
    EnemyManager& em = EnterStreet(static_cast<int>(state.range(0)));
    OnScreen(em);
    int frames = 0;
    for (auto _ : state) {
        if (++frames % SpreadEvery == 0) {
            state.PauseTiming();
            OnScreen(em);
            state.ResumeTiming();
        }
        step();
    }
    state.counters["enemies"] = static_cast<double>(em.leftEnemies.size() + em.rightEnemies.size());
}

// The battle's logic: every behaviour, routine and the posing of each skeleton.
void BM_GamePlayLogic(benchmark::State& state) {
    Street(state, [] { Frame(); });
    World::Get().Clear();
}
BENCHMARK(BM_GamePlayLogic)->Arg(100)->Arg(10)->Arg(1000)->Unit(benchmark::kMicrosecond);

// Logic and the frame's draw commands collected and sorted, as every back end has them.
void BM_GamePlayCollect(benchmark::State& state) {
    DrawList list;
    Street(state, [&] {
        Frame();
        Renderer::CollectFrame(list);
        benchmark::DoNotOptimize(list.commands().size());
    });
    state.counters["commands"] = static_cast<double>(list.commands().size());
    World::Get().Clear();
}
BENCHMARK(BM_GamePlayCollect)->Arg(100)->Arg(10)->Arg(1000)->Unit(benchmark::kMicrosecond);

// Logic, collection and the frame rasterised at 1080p: what the window without a GPU pays a frame.
void BM_GamePlayDrawn1080p(benchmark::State& state) {
    SdlOffscreen out(1920, 1080);
    using Clock = std::chrono::steady_clock;
    Clock::duration logic{}, draw{};
    bool first = true;
    Street(state, [&] {
        const Clock::time_point t0 = Clock::now();
        Frame();
        const Clock::time_point t1 = Clock::now();
        out.DrawFrame();
        benchmark::ClobberMemory();
        if (first) {
            // SIDESTRIKE_BENCH_PNG=file.png saves a measured frame, to see what was timed.
            if (const char* png = std::getenv("SIDESTRIKE_BENCH_PNG")) out.SavePng(png);
            first = false;
        }
        logic += t1 - t0;
        draw += Clock::now() - t1;
    });
    auto perFrame = [&](Clock::duration d) {
        return benchmark::Counter(std::chrono::duration<double, std::micro>(d).count(),
                                  benchmark::Counter::kAvgIterations);
    };
    state.counters["logic_us"] = perFrame(logic);
    state.counters["draw_us"] = perFrame(draw);
    state.counters["shapes"] = out.draw().stats().shapes;
    state.counters["rowsHidden"] = out.draw().stats().rowsHidden;
    World::Get().Clear();
}
BENCHMARK(BM_GamePlayDrawn1080p)->Arg(100)->Arg(10)->Arg(1000)->Unit(benchmark::kMillisecond);
}  // namespace

BENCHMARK_MAIN();
