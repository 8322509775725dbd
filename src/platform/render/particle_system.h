#pragma once
#include <cstdint>
#include <vector>

#include "platform/base/math.h"
#include "platform/render/renderer.h"

// A simple emitter of short-lived dots, sparks or squares (blood, dust, sparkle, confetti). It runs
// for `duration` seconds (again and again when `loop`), emitting `rateOverTime` particles a second
// plus its bursts; particles fly out from the object's position, fall with `gravity`, shrink or
// grow and change colour over their life. Advanced by the engine's particle system in scaled time
// (or real time with `useUnscaledTime`), drawn in world or canvas space.
//
//   ps->Play();  ps->Stop();  if (ps->isStopped()) ...   // stopped: not emitting and nothing alive
class ParticleSystem : public Renderer {
public:
    enum class Shape { Circle, Square, Spark };  // Spark: a short line along the velocity

    struct Burst {
        float time = 0;  // seconds into the cycle
        int count = 10;
    };

    // Emission
    float duration = 1;  // seconds per cycle
    bool loop = false;
    bool playOnAwake = true;  // starts whenever the object becomes active
    float startDelay = 0;     // seconds before the first cycle
    float rateOverTime = 0;   // particles per second
    std::vector<Burst> bursts;
    int maxParticles = 200;
    // Particles
    float startLifetime = 0.6f;      // seconds
    float lifetimeVariation = 0.3f;  // fraction of startLifetime added or removed at random
    float startSpeed = 4;            // units per second
    float speedVariation = 0.4f;     // fraction
    float direction = 90;            // degrees, 0 = +x, 90 = up
    float spread = 360;              // degrees of the cone around `direction`
    float emitRadius = 0;            // units: particles start within this circle
    float gravity = 9.8f;            // units per second squared, pulls down
    float drag = 0;                  // fraction of speed lost per second
    float startSize = 0.25f;         // units (diameter or side)
    float endSize = 0.05f;           // units at the end of life
    Color startColor = Color::white();
    Color endColor{1, 1, 1, 0};
    Shape shape = Shape::Circle;
    DrawSpace drawSpace = DrawSpace::World;
    bool useUnscaledTime = false;
    bool worldSpace = true;  // particles stay where they were emitted when the object moves
    uint32_t seed = 0;       // 0: a seed from the object's identity (the game's Random is untouched)

    // Starts a cycle (restarting one that runs); `withChildren` also plays child systems.
    void Play(bool withChildren = true);
    // Stops emitting; live particles finish their lives (or vanish with clear).
    void Stop(bool withChildren = true, bool clear = false);
    void Emit(int count);

    bool isPlaying() const { return playing_; }  // emitting cycles
    bool isStopped() const { return !playing_ && particles_.empty(); }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    float time() const { return cycleTime_; }  // seconds into the current cycle

    // Advances by `delta` seconds (the engine calls this every frame).
    void Simulate(float delta);
    void Draw(DrawList& list) override;

    struct Particle {
        Vector2 position;
        Vector2 velocity;
        float age = 0, lifetime = 1;  // seconds
    };
    const std::vector<Particle>& particles() const { return particles_; }

    ~ParticleSystem() override;

protected:
    void Awake() override;
    void OnEnable() override;

private:
    void Spawn(int count);
    float NextUnit();  // [0, 1)

    std::vector<Particle> particles_;
    bool playing_ = false;
    float cycleTime_ = 0;
    float delayLeft_ = 0;
    float emitDebt_ = 0;  // fractional particles owed by rateOverTime
    size_t nextBurst_ = 0;
    uint64_t rng_ = 0;
};
