// One frame of the endless scene in wave 200: its size (about 70 enemies) and its speeds (29 to 30
// units a second), played by the real controller and enemy manager. The same wave laid down 4 and
// 16 times over shows that the cost grows with the crowd and no faster: compare the time per live
// enemy across the runs.
#include <benchmark/benchmark.h>

#include "street_bench.h"

#include "battle/enemy_base.h"
#include "battle/enemy_manager.h"
#include "battle/player.h"
#include "core/dispatcher.h"
#include "core/game_info.h"
#include "core/logic.h"
#include "core/singleton.h"
#include "platform/app/pref_store.h"
#include "platform/app/scene_manager.h"
#include "platform/base/random.h"
#include "platform/input/input.h"
#include "platform/object/world.h"
#include "platform/time/time.h"

namespace {
using namespace StreetBench;
constexpr int Wave = 200;

void BM_EndlessWaveFrame(benchmark::State& state) {
    const int layers = static_cast<int>(state.range(0));
    ResetProcessState();
    PrefStore::SetInt("isSlow", 0);  // full-speed frames throughout
    Logic::IsEndLess = true;
    // The wave before it was just cleared: the run's first wave is wave 200.
    GameInfo::EndlessWave.SetValue(Wave - 1);
    SceneManager::LoadScene("Endless");
    Frame();
    EnemyManager& em = *EnemyManager::Instance;
    for (int i = 0; i < 120 && GameInfo::EndlessWave.Value() < Wave; ++i) Frame();
    for (int i = 1; i < layers; ++i) em.CreatEndlessWave(Wave);
    Frame();
    int frames = 0;
    for (auto _ : state) {
        if (++frames % 60 == 0) {
            state.PauseTiming();
            Spread(em, 1.5f);
            state.ResumeTiming();
        }
        Frame();
    }
    const auto live = static_cast<double>(em.leftEnemies.size() + em.rightEnemies.size());
    state.counters["live_enemies"] = live;
    state.counters["per_enemy"] =
        benchmark::Counter(live, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    World::Get().Clear();
}
BENCHMARK(BM_EndlessWaveFrame)->ArgName("waves")->Arg(1)->Arg(4)->Arg(16)->Unit(benchmark::kMicrosecond);
}  // namespace

BENCHMARK_MAIN();
