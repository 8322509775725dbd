#pragma once
#include "platform/behaviour.h"
#include "platform/game_object.h"
#include "platform/object.h"
#include "platform/particle_system.h"

// A blood spray effect holding its particle system.
class BloodController : public Behaviour {
public:
    Ref<ParticleSystem> ps;  // on the same object

protected:
    void Awake() override { ps = gameObject()->GetComponent<ParticleSystem>(); }
};
