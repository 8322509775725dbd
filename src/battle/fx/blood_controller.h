#pragma once
#include "platform/object/behaviour.h"
#include "platform/object/game_object.h"
#include "platform/object/object.h"
#include "platform/render/particle_system.h"

// A blood spray effect holding its particle system.
class BloodController : public Behaviour {
public:
    Ref<ParticleSystem> ps;  // on the same object

protected:
    void Awake() override { ps = gameObject()->GetComponent<ParticleSystem>(); }
};
