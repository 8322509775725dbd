// A figure left out of a frame because it stands off the screen would not have shown: what reaches
// the screen is the same, command for command and bit for bit, as when every figure is drawn, for a
// crowd strung out along the street, with figures turned, leaning and part on, part off the edges.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "battle/enemy_base.h"
#include "battle/enemy_manager.h"
#include "battle/game_manager.h"
#include "battle/player.h"
#include "core/game_info.h"
#include "platform/app/pref_store.h"
#include "platform/app/scene_manager.h"
#include "platform/app/screen.h"
#include "platform/camera/camera.h"
#include "platform/input/input.h"
#include "platform/object/transform.h"
#include "platform/object/world.h"
#include "platform/render/draw_list.h"
#include "platform/render/renderer.h"
#include "support/game_fixture.h"

namespace {
using OffScreenFigures = GameFixture;

void TickStreet() {
    World::Get().Tick(1 / 60.f);
    Input::BeginFrame();
}

// Whether a command can touch the camera's view (world commands by their points' box; anything
// else always).
bool ReachesScreen(const DrawCommand& c, float l, float b, float r, float t) {
    if (c.space != DrawSpace::World || c.kind == DrawCommand::Kind::Text || c.kind == DrawCommand::Kind::Sprite)
        return true;
    float lo = 1e9f, bo = 1e9f, ro = -1e9f, to = -1e9f;
    const float grow = c.kind == DrawCommand::Kind::Circle ? c.radius : c.kind == DrawCommand::Kind::Line ? c.width : 0;
    for (Vector2 p : c.points) {
        lo = std::min(lo, p.x - grow), ro = std::max(ro, p.x + grow);
        bo = std::min(bo, p.y - grow), to = std::max(to, p.y + grow);
    }
    return ro >= l && lo <= r && to >= b && bo <= t;
}

std::vector<const DrawCommand*> OnScreen(const DrawList& list) {
    const Camera& cam = *Camera::main();
    const Vector3 c = cam.transform().position();
    const float h = cam.orthographicSize, w = h * cam.aspect();
    std::vector<const DrawCommand*> out;
    for (const DrawCommand& d : list.commands())
        if (ReachesScreen(d, c.x - w, c.y - h, c.x + w, c.y + h)) out.push_back(&d);
    return out;
}

bool SameCommand(const DrawCommand& a, const DrawCommand& b) {
    return a.kind == b.kind && a.space == b.space && a.layer == b.layer && a.order == b.order &&
           a.color.r == b.color.r && a.color.g == b.color.g && a.color.b == b.color.b && a.color.a == b.color.a &&
           a.points == b.points && a.radius == b.radius && a.width == b.width && a.text == b.text && a.size == b.size &&
           a.align == b.align && a.xf().a == b.xf().a && a.xf().b == b.xf().b && a.xf().c == b.xf().c &&
           a.xf().d == b.xf().d && a.xf().tx == b.xf().tx && a.xf().ty == b.xf().ty && a.fill() == b.fill();
}

TEST_F(OffScreenFigures, WhatReachesTheScreenIsTheSameAsWithEveryFigureDrawn) {
    Screen::SetSize(1920, 1080);
    PrefStore::SetInt("FIRSTTIME", 1);
    PrefStore::SetString("TutorialMode", "123");
    GameInfo::IsNew.SetValue(false);
    SceneManager::LoadScene("GamePlay");
    TickStreet();
    for (int i = 0; i < 240 && !GameManager::Instance->IsGameStarted; ++i) TickStreet();
    EnemyManager& em = *EnemyManager::Instance;
    const float x0 = Player::Instance->transform().position().x;
    // Every 0.7 units from the fighter out to twice as far as either edge of the screen.
    std::vector<EnemyBase*> crowd;
    for (int i = 0; i < 200; ++i) {
        const int side = i % 2 == 0 ? -1 : 1;
        EnemyBase* e = em.CreateEnemy(static_cast<char>('0' + i % 3), side, 6 + 0.7f * static_cast<float>(i / 2));
        e->Setup(Player::Instance.get(), &em, 0.5f);
        crowd.push_back(e);
    }
    int compared = 0, culled = 0;
    for (int frame = 0; frame < 40; ++frame) {
        TickStreet();
        for (size_t i = 0; i < crowd.size(); ++i) {
            if (!crowd[i]) continue;
            Transform& t = crowd[i]->transform();
            const float side = i % 2 == 0 ? -1.0f : 1.0f;
            t.SetPosition({x0 + side * (6 + 0.7f * static_cast<float>(i / 2)), t.position().y, 0});
            // Some turned or scaled, as struck and falling figures are.
            t.SetEulerZ(i % 5 == 0 ? 35.0f * static_cast<float>(frame % 3) : 0.0f);
            t.SetLocalScale(i % 7 == 0 ? Vector3{1.4f, 0.8f, 1} : Vector3{1, 1, 1});
        }
        DrawList seen;
        Renderer::CollectFrame(seen);
        // Every renderer again, with no view to leave anything out by.
        DrawList everything;
        for (const auto& m : WorldFinds::OfType<Renderer>())
            if (m.typed->visible && m.typed->isActiveAndEnabled()) m.typed->Draw(everything);
        everything.Sort();
        const auto a = OnScreen(seen), b = OnScreen(everything);
        ASSERT_EQ(a.size(), b.size()) << "frame " << frame;
        for (size_t k = 0; k < a.size(); ++k) ASSERT_TRUE(SameCommand(*a[k], *b[k])) << "frame " << frame << " #" << k;
        compared += static_cast<int>(a.size());
        culled += static_cast<int>(everything.commands().size() - seen.commands().size());
    }
    EXPECT_GT(compared, 40 * 2000);  // the crowd on screen was drawn
    EXPECT_GT(culled, 40 * 1000);    // and a good part of it off screen was left out
}
}  // namespace
