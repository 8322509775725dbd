// One frame of the street fight with 100 enemies running at the fighter (and 10 and 1,000, to see
// that the cost grows with the crowd and no faster): every behaviour, routine and the skeleton
// posing the frame needs, without drawing.
#include <benchmark/benchmark.h>

#include "street_bench.h"

#include "battle/enemy_base.h"
#include "battle/enemy_manager.h"
#include "battle/game_manager.h"
#include "battle/player.h"
#include "core/dispatcher.h"
#include "core/singleton.h"
#include "platform/app/pref_store.h"
#include "platform/app/scene_manager.h"
#include "platform/base/random.h"
#include "platform/input/input.h"
#include "platform/object/world.h"
#include "platform/time/time.h"

namespace {
using namespace StreetBench;

void BM_BattleFrame(benchmark::State& state) {
    const int enemies = static_cast<int>(state.range(0));
    ResetProcessState();
    PrefStore::SetInt("FIRSTTIME", 1);
    SceneManager::LoadScene("GamePlay");
    Frame();
    // Entered as a replay, so the fight starts without the level select.
    GameManager::Instance->StartGame();
    for (int i = 0; i < 120 && !GameManager::Instance->IsGameStarted; ++i) Frame();
    EnemyManager& em = *EnemyManager::Instance;
    AddRunners(em, enemies);
    Frame();
    TimeLogicFrames(state, em);
}
BENCHMARK(BM_BattleFrame)->Arg(100)->Arg(10)->Arg(1000)->Unit(benchmark::kMicrosecond);
}  // namespace

BENCHMARK_MAIN();
