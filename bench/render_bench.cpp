// Drawing cost of the SDL back end's software renderer at 1920x1080: a battle-like frame with the
// street background, rain, fog, the fighter, 100 enemy figures with shadows running at it and a HUD
// (and the same frame without enemies, to tell the figures' cost from the background's), each also
// through the plain reference path the fast one is checked against; and collecting the frame's
// commands alone, which every back end pays before any pixel.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <vector>

#include "platform/app/screen.h"
#include "platform/backends/sdl/sdl_draw.h"
#include "platform/backends/sdl/sdl_offscreen.h"
#include "platform/camera/camera.h"
#include "platform/object/game_object.h"
#include "platform/object/transform.h"
#include "platform/object/world.h"
#include "platform/render/renderer.h"
#include "platform/render/sprite_renderer.h"
#include "platform/time/time.h"

namespace {
class Hud : public Renderer {
public:
    void Draw(DrawList& l) override {
        l.Begin(DrawSpace::Canvas, 10, 0);
        l.Sprite("panel_dark", Affine2::TRS({960, 1020}, 0, {700, 90}), Color::white());
        l.Sprite("bar_back", Affine2::TRS({960, 1020}, 0, {600, 40}), Color::white());
        l.Sprite("bar_fill", Affine2::TRS({960, 1020}, 0, {590, 30}), Color::Hex(0xFFC83D), {0.6f, 1});
        l.Sprite("coin", Affine2::TRS({1700, 1020}, 0, {70, 70}), Color::white());
        l.Text("12,480", {1760, 1020}, 56, Color::white(), -1);
        l.Text("WAVE 7 / 10", {960, 960}, 40, Color::white());
        l.Sprite("button", Affine2::TRS({100, 1000}, 0, {110, 110}), Color::white());
        l.Sprite("icon_pause", Affine2::TRS({100, 1005}, 0, {60, 60}), Color::white());
    }
};

// The enemies and their shadows, moved a little every frame as they run.
std::vector<Transform*> runners;

void BuildBattle(int enemies) {
    runners.clear();
    World::Get().Clear();
    Time::Reset();
    Screen::SetSize(1920, 1080);
    GameObject* cam = GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->AddComponent<Camera>()->orthographicSize = 19;  // the battle camera
    auto sprite = [](const char* name, Vector3 at, Vector2 size, int layer, bool flip = false) -> Transform* {
        GameObject* g = GameObject::Create(name);
        g->transform().SetPosition(at);
        auto* s = g->AddComponent<SpriteRenderer>();
        s->sprite = name;
        s->size = size;
        s->sortingLayer = layer;
        s->flipX = flip;
        return &g->transform();
    };
    const float h = 38, w = h * 16 / 9.0f;
    sprite("street_day", {0, 0}, {w, h}, -20);
    sprite("weather_rain", {0, 0}, {w, h}, 5);
    Transform* fog = sprite("weather_fog", {0, -6}, {110, 30}, 5);
    fog->gameObject()->GetComponent<SpriteRenderer>()->color = Color(1, 1, 1, 0.55f);
    sprite("shadow", {0, -7.6f}, {5, 1.2f}, -1);
    sprite("fighter", {0, -4}, {8, 8}, 0);
    const char* kinds[] = {"enemy_0", "enemy_1", "enemy_2"};
    for (int i = 0; i < enemies; ++i) {
        int side = i % 2 ? 1 : -1;
        float x = side * (5 + (i / 2) * 0.6f);
        runners.push_back(sprite("shadow", {x, -7.6f}, {5, 1.2f}, -1));
        runners.push_back(sprite(kinds[i % 3], {x, -4}, {8, 8}, 0, side > 0));
    }
    GameObject::Create("HUD")->AddComponent<Hud>();
    World::Get().Tick(1 / 60.f);
}

// Every runner a step closer to the fighter (by a fraction of a pixel that changes from frame to
// frame), back out once it is there.
void Run(int frame) {
    for (Transform* t : runners) {
        Vector3 p = t->position();
        const float side = p.x < 0 ? -1.0f : 1.0f;
        p.x -= side * (0.05f + 0.001f * static_cast<float>(frame % 7));
        if (side * p.x < 5) p.x = side * 35;
        t->SetPosition(p);
    }
}

void BattleFrame(benchmark::State& state, bool reference, int threads = 0) {
    BuildBattle(static_cast<int>(state.range(0)));
    SdlOffscreen out(1920, 1080);
    out.draw().SetReferencePath(reference);
    out.draw().SetThreads(threads);
    out.DrawFrame();  // fonts and text textures are made once, as in play
    // SIDESTRIKE_BENCH_PNG=file.png saves the measured frame, to see what was timed.
    if (const char* png = std::getenv("SIDESTRIKE_BENCH_PNG"); png && state.range(0) > 0) out.SavePng(png);
    int frame = 0;
    for (auto _ : state) {
        Run(++frame);
        Time::BeginFrame(1 / 60.f);  // the game's clock moves on, as between frames in play
        out.DrawFrame();
        benchmark::ClobberMemory();
    }
    state.counters["commands"] = out.draw().stats().commands;
    state.counters["shapes"] = out.draw().stats().shapes;
    state.counters["rowsHidden"] = out.draw().stats().rowsHidden;
    World::Get().Clear();
}
void BM_BattleFrame1080p(benchmark::State& state) { BattleFrame(state, false); }
BENCHMARK(BM_BattleFrame1080p)->Arg(100)->Arg(0)->Unit(benchmark::kMillisecond);
// The fast path on one thread, as on a phone or the web with no core to spare.
void BM_BattleFrame1080pOneThread(benchmark::State& state) { BattleFrame(state, false, 1); }
BENCHMARK(BM_BattleFrame1080pOneThread)->Arg(100)->Arg(0)->Unit(benchmark::kMillisecond);
void BM_BattleFrame1080pReference(benchmark::State& state) { BattleFrame(state, true); }
BENCHMARK(BM_BattleFrame1080pReference)->Arg(100)->Arg(0)->Unit(benchmark::kMillisecond);

// Collecting and sorting the frame's commands alone: what every back end pays before any pixel.
void BM_CollectBattleFrame(benchmark::State& state) {
    BuildBattle(100);
    DrawList list;
    for (auto _ : state) {
        Renderer::CollectFrame(list);
        benchmark::DoNotOptimize(list.commands().size());
    }
    state.counters["commands"] = static_cast<double>(list.commands().size());
    World::Get().Clear();
}
BENCHMARK(BM_CollectBattleFrame)->Unit(benchmark::kMicrosecond);
}  // namespace

BENCHMARK_MAIN();
