#pragma once
#include <vector>

#include "platform/base/math.h"
#include "platform/object/behaviour.h"
#include "platform/object/object.h"

class ParticleSystem;
struct Template;

// A pooled effect that, once its particles have died out, spawns its follow-up effects and goes
// back to its pool.
class DesTroyParticle : public Behaviour {
public:
    Ref<ParticleSystem> p;                  // on the same object
    std::vector<const Template*> particle;  // follow-up effect templates
    std::vector<Vector3> place;             // world position of each follow-up

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;
};
