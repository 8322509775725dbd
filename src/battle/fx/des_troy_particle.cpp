#include "battle/fx/des_troy_particle.h"

#include "platform/object/game_object.h"
#include "platform/object/object_pool.h"
#include "platform/render/particle_system.h"

void DesTroyParticle::Awake() { p = gameObject()->GetComponent<ParticleSystem>(); }

// Played on every enable, not only at creation: a pooled effect is enabled again on each reuse.
void DesTroyParticle::OnEnable() {
    if (p) p->Play();
}

void DesTroyParticle::Update() {
    if (!p || !p->isStopped()) return;
    for (size_t i = 0; i < particle.size(); ++i)
        ObjectPoolExtensions::Spawn(particle[i], i < place.size() ? place[i] : Vector3::zero());
    ObjectPoolExtensions::Recycle(gameObject());
}
