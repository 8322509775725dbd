// Collecting a steady frame of the street fight allocates nothing: a crowd running on screen with
// rain and fog, its figures drawn with their rims, the HUD over it. Counted by this executable's own
// operator new, which counts only while a test asks it to.
#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

#include "battle/enemy_base.h"
#include "battle/enemy_manager.h"
#include "battle/game_manager.h"
#include "battle/player.h"
#include "core/game_info.h"
#include "platform/app/pref_store.h"
#include "platform/app/scene_manager.h"
#include "platform/app/screen.h"
#include "platform/input/input.h"
#include "platform/object/world.h"
#include "platform/render/draw_list.h"
#include "platform/render/renderer.h"
#include "support/game_fixture.h"

namespace {
// Allocations made while `countingAllocations` is set (on the thread that set it).
thread_local bool countingAllocations = false;
thread_local long allocationsCounted = 0;
}  // namespace

// Not inlined: the compiler would otherwise pair the malloc and free it sees with the new and
// delete of the callers and take them for a mismatch.
__attribute__((noinline)) void* operator new(std::size_t size) {
    if (countingAllocations) ++allocationsCounted;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
__attribute__((noinline)) void* operator new[](std::size_t size) { return ::operator new(size); }
__attribute__((noinline)) void operator delete(void* p) noexcept { std::free(p); }
__attribute__((noinline)) void operator delete[](void* p) noexcept { std::free(p); }
__attribute__((noinline)) void operator delete(void* p, std::size_t) noexcept { std::free(p); }
__attribute__((noinline)) void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
// The library's own no-throw asks (a stable sort's scratch buffer) must come from the same heap,
// or the deletes above would free what the sanitizer's operator new handed out.
__attribute__((noinline)) void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    if (countingAllocations) ++allocationsCounted;
    return std::malloc(size ? size : 1);
}
__attribute__((noinline)) void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept {
    return ::operator new(size, tag);
}
__attribute__((noinline)) void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
__attribute__((noinline)) void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }

namespace {
using SteadyFrameAllocations = GameFixture;

void StreetFrame() {
    World::Get().Tick(1 / 60.f);
    Input::BeginFrame();
}

// The next level entered from the one before, with `enemies` enemies running in from both sides
// and kept on screen.
EnemyManager& StreetWithCrowd(int enemies) {
    Screen::SetSize(1920, 1080);
    PrefStore::SetInt("FIRSTTIME", 1);
    PrefStore::SetString("TutorialMode", "123");
    GameInfo::IsNew.SetValue(false);
    SceneManager::LoadScene("GamePlay");
    StreetFrame();
    for (int i = 0; i < 240 && !GameManager::Instance->IsGameStarted; ++i) StreetFrame();
    EnemyManager& em = *EnemyManager::Instance;
    for (int i = 0; i < enemies; ++i) {
        const int side = i % 2 == 0 ? -1 : 1;
        EnemyBase* e = em.CreateEnemy(static_cast<char>('0' + i % 3), side, 8 + 0.5f * static_cast<float>(i));
        e->Setup(Player::Instance.get(), &em, 2);
    }
    return em;
}

// Every enemy back at 8 to 28 units from the fighter, so the crowd stays on screen, out of reach.
void KeepOnScreen(EnemyManager& em) {
    const Vector3 at = Player::Instance->transform().position();
    int i = 0;
    for (auto* list : {&em.leftEnemies, &em.rightEnemies})
        for (auto& e : *list)
            if (e)
                e->transform().SetPosition(
                    {at.x + static_cast<float>(e->Side()) * (8 + 0.4f * static_cast<float>(i++ % 50)), at.y, 0});
}

TEST_F(SteadyFrameAllocations, CollectingACrowdedStreetFrameAllocatesNothing) {
    EnemyManager& em = StreetWithCrowd(60);
    DrawList list;
    // The first frames size the list's buffers; after them nothing should need more room.
    for (int i = 0; i < 90; ++i) {
        StreetFrame();
        KeepOnScreen(em);
        Renderer::CollectFrame(list);
    }
    long allocations = 0;
    size_t commands = 0;
    for (int i = 0; i < 30; ++i) {
        StreetFrame();
        KeepOnScreen(em);
        allocationsCounted = 0;
        countingAllocations = true;
        Renderer::CollectFrame(list);
        countingAllocations = false;
        allocations += allocationsCounted;
        commands = list.commands().size();
    }
    EXPECT_GT(commands, 3000u);  // the crowd was drawn, rims and all
    EXPECT_EQ(allocations, 0);
}
}  // namespace
