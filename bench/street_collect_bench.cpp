// The street fight as a player enters it (the next level, no level select open) with N skeletal
// enemies running at the fighter: one frame of its logic alone, and collecting that frame's draw
// commands alone (the crowd strung out along the street as it comes, and the whole crowd on
// screen), at 10, 100 and 1,000 enemies, to see that both grow with the crowd and no faster.
#include <benchmark/benchmark.h>

#include "street_bench.h"

#include "battle/enemy_base.h"
#include "battle/enemy_manager.h"
#include "battle/game_manager.h"
#include "battle/player.h"
#include "core/game_info.h"
#include "platform/app/pref_store.h"
#include "platform/app/scene_manager.h"
#include "platform/app/screen.h"
#include "platform/object/world.h"
#include "platform/render/draw_list.h"
#include "platform/render/renderer.h"

namespace {
using namespace StreetBench;

// The "GamePlay" scene entered from the level before, fought with `enemies` enemies.
EnemyManager& EnterStreet(int enemies) {
    ResetProcessState();
    Screen::SetSize(1920, 1080);
    PrefStore::SetInt("FIRSTTIME", 1);
    GameInfo::IsNew.SetValue(false);
    SceneManager::LoadScene("GamePlay");
    Frame();
    for (int i = 0; i < 240 && !GameManager::Instance->IsGameStarted; ++i) Frame();
    EnemyManager& em = *EnemyManager::Instance;
    AddRunners(em, enemies);
    Frame();
    return em;
}

// Every enemy somewhere between 6 and 30 units from the fighter, both sides, as a crowd on screen.
void OnScreen(EnemyManager& em) {
    const Vector3 at = Player::Instance->transform().position();
    const size_t count = em.leftEnemies.size() + em.rightEnemies.size();
    size_t i = 0;
    for (auto* list : {&em.leftEnemies, &em.rightEnemies})
        for (auto& e : *list)
            if (e) {
                const float along = 6 + 24 * static_cast<float>(i++) / static_cast<float>(count);
                e->transform().SetPosition({at.x + static_cast<float>(e->Side()) * along, at.y, 0});
            }
}

void BM_StreetLogicFrame(benchmark::State& state) {
    EnemyManager& em = EnterStreet(static_cast<int>(state.range(0)));
    TimeLogicFrames(state, em);
}
BENCHMARK(BM_StreetLogicFrame)->Arg(100)->Arg(10)->Arg(1000)->Unit(benchmark::kMicrosecond);

// `onScreen`: the crowd is put back on screen before every collection; otherwise it runs in from
// along the street and is spread out again every two seconds, as in BM_StreetLogicFrame.
void Collect(benchmark::State& state, bool onScreen) {
    EnemyManager& em = EnterStreet(static_cast<int>(state.range(0)));
    DrawList list;
    int frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (++frames % 120 == 0) Spread(em, 3.0f);
        Frame();
        if (onScreen) OnScreen(em);
        state.ResumeTiming();
        Renderer::CollectFrame(list);
        benchmark::DoNotOptimize(list.commands().size());
    }
    state.counters["commands"] = static_cast<double>(list.commands().size());
    size_t points = 0;  // what the collection wrote: most of its time goes into placing them
    for (const DrawCommand& c : list.commands()) points += c.points.size();
    state.counters["points"] = static_cast<double>(points);
    World::Get().Clear();
}
void BM_StreetCollect(benchmark::State& state) { Collect(state, false); }
BENCHMARK(BM_StreetCollect)->Arg(100)->Arg(10)->Arg(1000)->Unit(benchmark::kMicrosecond);
void BM_StreetCollectOnScreen(benchmark::State& state) { Collect(state, true); }
BENCHMARK(BM_StreetCollectOnScreen)->Arg(100)->Arg(10)->Arg(1000)->Unit(benchmark::kMicrosecond);
}  // namespace

BENCHMARK_MAIN();
