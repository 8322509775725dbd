#pragma once
#include <vector>

#include "platform/object/behaviour.h"
#include "platform/object/object.h"
#include "platform/time/routine.h"

class ParticleSystem;

// Bursts of the duel's particles, each particle from one of its systems chosen at random.
class BossParticleController : public Behaviour {
public:
    static inline Ref<BossParticleController> Instance;

    void Emit();
    Routine EmitRoutine(int emit);

    std::vector<Ref<ParticleSystem>> emitParticles;
    float emitDuration = 0.2f;  // seconds; not read by the game

protected:
    void Awake() override;
    void OnDestroy() override;
};
