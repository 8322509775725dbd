/*
 * Keeps one controller reachable through a static reference and emits single particles from
 * randomly picked systems. EmitRoutine never suspends between particles, so a burst falls within
 * one step.
 */
#include "boss/boss_particle_controller.h"

#include "platform/base/random.h"
#include "platform/render/particle_system.h"

void BossParticleController::Awake() { Instance = this; }

void BossParticleController::OnDestroy() {
    // A later controller may hold the slot by now, and its reference must survive this one's end.
    if (Instance.get() == this) Instance = nullptr;
}

void BossParticleController::Emit() {
    if (emitParticles.empty()) return;
    const auto& system = emitParticles[static_cast<size_t>(Random::Range(0, static_cast<int>(emitParticles.size())))];
    if (system) system->Emit(1);
}

Routine BossParticleController::EmitRoutine(int emit) {
    for (int i = 0; i < emit; ++i) Emit();
    co_return;
}
