/*
 * Each LateUpdate turns the distance to the opponent into a lean, layers any running recoil over
 * it and writes the result to the skeleton's drawAdjust. An enemy measures against the one
 * fighter, while the fighter scans a shared list that enemy stances join on enable and leave on
 * disable. Recoil only records a blow; its size at any moment is computed from the time since.
 */
#include "battle/fx/figure_stance.h"

#include <algorithm>
#include <cmath>

#include "battle/enemy_base.h"
#include "battle/player.h"
#include "platform/animation/skeleton_animation.h"
#include "platform/time/time.h"

namespace {
float Smooth(float t) {
    t = Mathf::Clamp01(t);
    return t * t * (3 - 2 * t);
}
constexpr float RecoilRise = 0.05f;  // seconds (real) to the recoil's peak
}  // namespace

std::vector<FigureStance*>& FigureStance::Enemies() {
    static std::vector<FigureStance*> list;
    return list;
}

void FigureStance::Awake() {
    if (!skeAni) skeAni = GetComponent<SkeletonAnimation>();
    enemy_ = GetComponent<EnemyBase>();
    player_ = GetComponent<Player>();
}

// Relies on Awake having set enemy_. The listed_ flag keeps a stance from entering the list twice.
void FigureStance::OnEnable() {
    if (enemy_ && !listed_) {
        Enemies().push_back(this);
        listed_ = true;
    }
}

// The list holds raw pointers, so a stance must leave it here before it goes away.
void FigureStance::OnDisable() {
    if (!listed_) return;
    auto& list = Enemies();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    listed_ = false;
}

// Product of two smooth ramps: one rises as the gap closes from Far to Near, the other falls to 0
// as it shrinks from Overlap to 0.3. With the defaults, 2.7 gives 0.5 * 1 = 0.5.
float FigureStance::LeanFor(float d) const {
    const float a = std::fabs(d);
    if (a >= Far) return 0;
    const float approach = Smooth((Far - a) / std::max(0.01f, Far - Near));
    const float apart = Smooth((a - 0.3f) / std::max(0.01f, Overlap - 0.3f));
    return approach * apart;
}

float FigureStance::Opponent() const {
    if (EnemyBase* e = enemy_.get()) {
        Player* p = Player::Instance.get();
        if (!p || e->state == EnemyBaseState::Dead) return 0;
        return p->transform().position().x - transform().position().x;
    }
    Player* self = player_.get();
    if (!self || self->state == PlayerState::Dead) return 0;
    const float x = transform().position().x;
    float best = 0, bestLean = 0;
    // The strongest lean wins, not the nearest enemy: by default one at 2.0 (about 0.97) beats one
    // at 0.5 (about 0.35).
    for (const FigureStance* s : Enemies()) {
        const EnemyBase* e = s->enemy_.get();
        if (!e || e->state == EnemyBaseState::Dead || !s->isActiveAndEnabled()) continue;
        const float d = s->transform().position().x - x;
        const float k = LeanFor(d);
        if (k > bestLean) bestLean = k, best = d;
    }
    return best;
}

void FigureStance::Recoil(int dir, float strength) {
    recoilDir_ = dir >= 0 ? 1 : -1;
    recoilStrength_ = Mathf::Clamp01(strength);
    recoilAge_ = 0;
}

// Linear rise, then a squared decay: at full strength and default times, 0.225 s is halfway down
// and gives 0.25.
float FigureStance::recoil() const {
    if (recoilAge_ >= RecoilTime) return 0;
    if (recoilAge_ < RecoilRise) return recoilStrength_ * recoilAge_ / RecoilRise;
    const float k = 1 - (recoilAge_ - RecoilRise) / std::max(0.01f, RecoilTime - RecoilRise);
    return recoilStrength_ * k * k;
}

void FigureStance::LateUpdate() {
    const float dt = Time::unscaledDeltaTime();
    recoilAge_ += dt;
    const float d = Opponent();
    const float target = LeanFor(d);
    const int side = d > 0 ? 1 : d < 0 ? -1 : 0;
    // A growing lean or a new side applies at once; a shrinking one eases down to the target,
    // keeping its side until it reaches 0.
    if (target > 0 && (side != leanSide_ || target >= lean_)) {
        lean_ = target;
        leanSide_ = side;
    } else {
        lean_ = std::max(target, lean_ - dt / std::max(0.01f, ReleaseTime));
        if (lean_ <= 0) leanSide_ = 0;
    }
    if (!skeAni) return;

    // Lean: the feet a step back from the opponent, the body sheared toward it.
    const float k = lean_ * static_cast<float>(leanSide_);
    Affine2 m{1, 0, Reach * k, 1, -StepBack * k, 0};
    if (const float r = recoil(); r > 0) {
        // Recoil: tilted away from the blow about the feet, squashed, slid back.
        const float dir = static_cast<float>(recoilDir_);
        const Affine2 hit = Affine2::TRS({dir * RecoilSlide * r, 0}, -dir * RecoilTilt * r,
                                         {1 + 0.5f * RecoilSquash * r, 1 - RecoilSquash * r});
        m = hit * m;
    }
    // The age test excludes the initial 1e9, so a fighter never struck is not shifted. Smooth
    // stays at 1 after RecoilTime, which holds the slide.
    if (Player* self = player_.get(); self && self->state == PlayerState::Dead && recoilAge_ < 1e8f)
        m.tx += static_cast<float>(recoilDir_) * FallSlide * Smooth(recoilAge_ / std::max(0.01f, RecoilTime));
    skeAni->drawAdjust = m;
}

Vector3 FigureStance::Drawn(Vector3 world) const {
    if (!skeAni) return world;
    const Vector2 p = skeAni->DrawAdjustInWorld().Apply({world.x, world.y});
    return {p.x, p.y, world.z};
}
