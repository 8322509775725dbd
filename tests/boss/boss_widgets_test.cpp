// The duel's two small widgets: the health bar and the particle bursts.
#include <gtest/gtest.h>

#include "boss/boss_health_bar.h"
#include "boss/boss_particle_controller.h"
#include "platform/object/game_object.h"
#include "platform/render/particle_system.h"
#include "platform/ui/image.h"
#include "support/game_fixture.h"

namespace {
using BossWidgets = GameFixture;

TEST_F(BossWidgets, TheHealthBarShowsTheShareOfHealthLeft) {
    auto* bar = GameObject::Create("bar")->AddComponent<BossHealthBar>();
    bar->foregroundImage = GameObject::Create("fill")->AddComponent<Image>();
    bar->SetHealth(30, 40);
    // 30 / 40 is 0.75, and the bar below must reach exactly 0 when no health is left.
    EXPECT_FLOAT_EQ(bar->foregroundImage->fillAmount, 0.75f);
    bar->SetHealth(0, 40);
    EXPECT_FLOAT_EQ(bar->foregroundImage->fillAmount, 0);
}

TEST_F(BossWidgets, EachBurstParticleComesFromOneOfTheSystems) {
    auto* controller = GameObject::Create("BossParticleController")->AddComponent<BossParticleController>();
    EXPECT_EQ(BossParticleController::Instance.get(), controller);
    for (int i = 0; i < 2; ++i) {
        auto* ps = GameObject::Create("sparks")->AddComponent<ParticleSystem>();
        // Kept from playing by itself, so that the counts hold only what the routine emits. The
        // lifetime of 5 s keeps those particles alive while they are counted.
        ps->playOnAwake = false;
        ps->startLifetime = 5;
        controller->emitParticles.push_back(ps);
    }
    // No frame is ticked before the counts are read, so the whole burst must be emitted in the
    // routine's first step.
    controller->StartRoutine(controller->EmitRoutine(40));
    const int a = controller->emitParticles[0]->particleCount(), b = controller->emitParticles[1]->particleCount();
    EXPECT_EQ(a + b, 40);
    // Both counts must be above zero: a burst taken from a single system would still add up to 40.
    EXPECT_GT(a, 0);
    EXPECT_GT(b, 0);
}
}  // namespace
