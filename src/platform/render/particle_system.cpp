/*
 * Keeps a registry of emitters, advances the active ones from one installed frame system and turns
 * their particles into draw commands. Awake registers and seeds an emitter, Play resets its cycle,
 * and Simulate ages and moves the living particles before it emits new ones. Draw changes no
 * particle state; it derives colour and size from age alone.
 */
#include "platform/render/particle_system.h"

#include <algorithm>
#include <cmath>

#include "platform/object/game_object.h"
#include "platform/object/transform.h"
#include "platform/object/world.h"
#include "platform/time/time.h"

namespace {

// After the skeletons, so effects started by animation events this frame already emit.

std::vector<ParticleSystem*>& Live() {
    static std::vector<ParticleSystem*> live;
    return live;
}

// Works on a copy of the registry, so the loop stays valid if emitters come or go meanwhile; a Ref
// that yields null is skipped.
void TickParticles() {
    std::vector<Ref<ParticleSystem>> snapshot;
    snapshot.reserve(Live().size());
    for (ParticleSystem* p : Live()) snapshot.emplace_back(p);
    for (auto& ref : snapshot) {
        ParticleSystem* p = ref.get();
        if (!p || !p->isActiveAndEnabled()) continue;
        p->Simulate(p->useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
    }
}

void EnsureSystem() {
    static bool added = false;
    if (added) return;
    added = true;
    World::Get().InstallSystem(FrameSystem::Particles, &TickParticles);
}

}  // namespace

void ParticleSystem::Awake() {
    EnsureSystem();
    // A second entry would make the tick simulate this emitter twice per frame.
    if (std::find(Live().begin(), Live().end(), this) == Live().end()) Live().push_back(this);
    // Without a set seed, the slot index is mixed into one so that emitters in different slots get
    // different streams. Zero is replaced because xorshift would stay at zero forever.
    rng_ = seed ? seed : (static_cast<uint64_t>(SlotIndex()) * 0x9E3779B97F4A7C15ull) ^ 0xD1B54A32D192ED03ull;
    if (rng_ == 0) rng_ = 1;
}

void ParticleSystem::OnEnable() {
    // Like a freshly placed effect: an object taken from a pool plays again when it is reactivated.
    if (playOnAwake) Play(false);
}

ParticleSystem::~ParticleSystem() {
    // The registry holds raw pointers, so an emitter must leave it before its memory goes.
    auto& live = Live();
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
}

void ParticleSystem::Play(bool withChildren) {
    // Particles already alive are kept; only the cycle, delay, debt and burst position start over.
    playing_ = true;
    cycleTime_ = 0;
    delayLeft_ = startDelay;
    emitDebt_ = 0;
    nextBurst_ = 0;
    // Simulate walks the bursts with a single forward index, which needs them in time order.
    // Bursts added later are not sorted in until the next Play.
    std::sort(bursts.begin(), bursts.end(), [](const Burst& a, const Burst& b) { return a.time < b.time; });
    if (withChildren)
        for (ParticleSystem* child : gameObject()->GetComponentsInChildren<ParticleSystem>())
            if (child != this) child->Play(false);
}

void ParticleSystem::Stop(bool withChildren, bool clear) {
    playing_ = false;
    if (clear) particles_.clear();
    if (withChildren)
        for (ParticleSystem* child : gameObject()->GetComponentsInChildren<ParticleSystem>(true))
            if (child != this) child->Stop(false, clear);
}

// Works while stopped too and ignores the start delay: Simulate keeps moving particles as long as
// the list is not empty.
void ParticleSystem::Emit(int count) { Spawn(count); }

float ParticleSystem::NextUnit() {
    // xorshift64*: the effects' own stream, so the game's seeded Random stays reproducible.
    rng_ ^= rng_ >> 12;
    rng_ ^= rng_ << 25;
    rng_ ^= rng_ >> 27;
    uint64_t v = rng_ * 0x2545F4914F6CDD1Dull;
    // The top 24 bits fit a float exactly, so the largest result is (2^24 - 1) / 2^24 and never
    // rounds up to 1.
    return static_cast<float>(v >> 40) / static_cast<float>(1ull << 24);
}

void ParticleSystem::Spawn(int count) {
    // Covers an Emit that arrives before Awake has seeded the generator.
    if (rng_ == 0) rng_ = seed ? seed : 0x1234567u;
    Vector3 origin = transform().position();
    // Particles beyond maxParticles are dropped, not queued for later.
    for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) {
        Particle p;
        // The spread is centred on the direction: 90 with a spread of 60 gives angles from 60 up
        // to 120 degrees.
        float angle = (direction + (NextUnit() - 0.5f) * spread) * Mathf::Deg2Rad;
        float speed = startSpeed * (1 + (NextUnit() * 2 - 1) * speedVariation);
        p.velocity = {std::cos(angle) * speed, std::sin(angle) * speed};
        // The square root spreads starts evenly over the circle's area; a plain random radius
        // would crowd them at the centre.
        float ra = NextUnit() * 2 * Mathf::PI, rr = emitRadius * std::sqrt(NextUnit());
        Vector2 offset{std::cos(ra) * rr, std::sin(ra) * rr};
        // A local particle stores only its offset, and Draw adds the object's current position, so
        // it follows the object.
        p.position = worldSpace ? Vector2{origin.x + offset.x, origin.y + offset.y} : offset;
        // The floor keeps the lifetime above zero, since Draw divides by it.
        p.lifetime = std::max(0.02f, startLifetime * (1 + (NextUnit() * 2 - 1) * lifetimeVariation));
        particles_.push_back(p);
    }
}

void ParticleSystem::Simulate(float delta) {
    if (delta <= 0) return;
    if (!playing_ && particles_.empty()) return;  // a finished effect waits for its next Play
    // Age and move what is alive; the per-frame factors are worked out once (each particle sees
    // the very same arithmetic), and the list is only compacted on frames where one died.
    const float fall = gravity * delta;
    const bool slowed = drag > 0;
    // With drag 2 and delta 0.1 a particle keeps 0.8 of its velocity. The clamp stops a long frame
    // from reversing the motion.
    const float keep = slowed ? std::max(0.0f, 1 - drag * delta) : 1.0f;
    bool died = false;
    for (Particle& p : particles_) {
        p.age += delta;
        p.velocity.y -= fall;
        if (slowed) p.velocity = p.velocity * keep;
        p.position = p.position + p.velocity * delta;
        died = died || p.age >= p.lifetime;
    }
    if (died)
        particles_.erase(
            std::remove_if(particles_.begin(), particles_.end(), [](const Particle& p) { return p.age >= p.lifetime; }),
            particles_.end());
    if (!playing_) return;

    // Only time left after the delay counts for emission: a delay of 0.05 in a frame of 0.08
    // leaves 0.03.
    float left = delta;
    if (delayLeft_ > 0) {
        float used = std::min(delayLeft_, left);
        delayLeft_ -= used;
        left -= used;
        if (delayLeft_ > 0) return;
    }
    // Emit cycle by cycle so a long frame still honours bursts and the end of a one-shot.
    while (left > 0 && playing_) {
        // A step ends at the cycle's end: at 0.9 of a 1 second loop, a delta of 0.3 runs as 0.1
        // and then 0.2 in the next cycle.
        float step = std::min(left, std::max(0.0f, duration - cycleTime_));
        float from = cycleTime_, to = cycleTime_ + step;
        // A burst exactly at `to` fires now, and the advanced index keeps the next step from
        // firing it again.
        while (nextBurst_ < bursts.size() && bursts[nextBurst_].time <= to) {
            if (bursts[nextBurst_].time >= from || from == 0) Spawn(bursts[nextBurst_].count);
            ++nextBurst_;
        }
        // Fractions carry over between frames: at 50 per second and steps of 0.016 the debt goes
        // 0.8, then 1.6, which spawns one and leaves 0.6.
        emitDebt_ += rateOverTime * step;
        int n = static_cast<int>(emitDebt_);
        if (n > 0) {
            Spawn(n);
            emitDebt_ -= static_cast<float>(n);
        }
        cycleTime_ = to;
        left -= step;
        if (cycleTime_ >= duration) {
            if (loop) {
                cycleTime_ = 0;
                nextBurst_ = 0;
                // Here step is 0 and `left` never shrinks, so the loop would not end without this
                // break. The rate adds nothing, so only bursts emit.
                if (step <= 0 && duration <= 0) break;  // a zero-length loop emits once per frame
            } else {
                playing_ = false;
            }
        }
    }
}

void ParticleSystem::Draw(DrawList& list) {
    if (particles_.empty()) return;
    list.Begin(drawSpace, sortingLayer, sortingOrder);
    Vector3 origin = transform().position();
    for (const Particle& p : particles_) {
        float t = Mathf::Clamp01(p.age / p.lifetime);
        Color c = Color::Lerp(startColor, endColor, t);
        if (c.a <= 0.001f) continue;
        float size = Mathf::LerpUnclamped(startSize, endSize, t);
        Vector2 at = worldSpace ? p.position : Vector2{origin.x + p.position.x, origin.y + p.position.y};
        switch (shape) {
            case Shape::Circle:
                list.Circle(at, size * 0.5f, c);
                break;
            case Shape::Square: {
                float h = size * 0.5f;
                list.Polygon({{at.x - h, at.y - h}, {at.x + h, at.y - h}, {at.x + h, at.y + h}, {at.x - h, at.y + h}},
                             c);
                break;
            }
            case Shape::Spark: {
                float sp = p.velocity.magnitude();
                // A spark almost at rest has no usable direction and points up, which also avoids
                // dividing by a speed near zero.
                Vector2 dir = sp > 1e-4f ? p.velocity / sp : Vector2{0, 1};
                // Faster sparks stretch: speed 10 gives a length of 0.4, unless the particle's
                // size is larger.
                float len = std::max(size, sp * 0.04f);
                list.Line(at - dir * (len * 0.5f), at + dir * (len * 0.5f), std::max(0.02f, size * 0.35f), c);
                break;
            }
        }
    }
}
