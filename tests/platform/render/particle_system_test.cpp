/*
 * Runs particle systems frame by frame and checks their state and particle counts. A system goes
 * from playing, through a phase where it no longer emits but is not yet stopped because particles
 * are alive, to stopped once the last one is gone. Most tests advance time with TickFrames, whose
 * counts are chosen for about 60 frames per second; one steps a system directly with Simulate to
 * control the time step.
 */
#include "platform/render/particle_system.h"

#include <gtest/gtest.h>

#include "platform/base/random.h"
#include "support/engine_fixture.h"

using ParticleSystemTest = EngineFixture;

namespace {
// The hooks run when the build scope closes on return, so with playOnAwake the caller gets a
// system that is already playing. The lifetime has no variation, which lets the tests tell from
// the frame count when the particles are gone.
ParticleSystem* MakeSystem(bool loop, float duration = 1, bool playOnAwake = false) {
    World::BuildScope build;  // authored fields are set before the hooks run, as in a template
    auto* go = GameObject::Create("fx");
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->playOnAwake = playOnAwake;
    ps->loop = loop;
    ps->duration = duration;
    ps->rateOverTime = 30;
    ps->startLifetime = 0.5f;
    ps->lifetimeVariation = 0;
    return ps;
}
}  // namespace

TEST_F(ParticleSystemTest, OneShotStopsEmittingAfterItsDurationAndStopsWhenTheLastParticleDies) {
    ParticleSystem* ps = MakeSystem(false, 1);
    EXPECT_TRUE(ps->isStopped());  // never played
    ps->Play();
    EXPECT_TRUE(ps->isPlaying());
    TickFrames(30);
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_GT(ps->particleCount(), 5);
    TickFrames(33);  // past the 1 s cycle
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_FALSE(ps->isStopped());  // particles still alive
    // The last particles appear at about 1 s and live 0.5 s, so all are gone by 1.5 s, or 90
    // frames; this reaches frame 94.
    TickFrames(31);                 // their 0.5 s lives are over
    EXPECT_TRUE(ps->isStopped());
    EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(ParticleSystemTest, LoopingSystemRunsUntilStopped) {
    ParticleSystem* ps = MakeSystem(true, 0.5f);
    ps->Play();
    TickFrames(200);
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_FALSE(ps->isStopped());
    ps->Stop();
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_FALSE(ps->isStopped());
    TickFrames(32);
    EXPECT_TRUE(ps->isStopped());

    ps->Play();
    TickFrames(10);
    ps->Stop(true, true);  // stop and clear
    EXPECT_TRUE(ps->isStopped());
}

TEST_F(ParticleSystemTest, BurstsEmitTheirCountOncePerCycle) {
    ParticleSystem* ps = MakeSystem(true, 1);
    ps->rateOverTime = 0;
    // With no steady rate and lives longer than the test, the count is simply the sum of the
    // bursts so far: 12, then 12 + 3 = 15, then 15 + 12 = 27.
    ps->startLifetime = 5;
    ps->maxParticles = 1000;
    ps->bursts = {{0, 12}, {0.5f, 3}};
    ps->Play();
    TickFrames(1);
    EXPECT_EQ(ps->particleCount(), 12);
    TickFrames(30);
    EXPECT_EQ(ps->particleCount(), 15);
    TickFrames(30);  // the second cycle's opening burst
    EXPECT_EQ(ps->particleCount(), 27);
}

TEST_F(ParticleSystemTest, ScaledTimeHoldsEffectsWhilePausedUnlessTheyRunInRealTime) {
    ParticleSystem* scaled = MakeSystem(false, 0.5f);
    ParticleSystem* real = MakeSystem(false, 0.5f);
    real->useUnscaledTime = true;
    scaled->Play();
    real->Play();
    Time::SetTimeScale(0);
    TickFrames(120);
    EXPECT_TRUE(scaled->isPlaying());
    EXPECT_EQ(scaled->particleCount(), 0);
    // Half a second of emission plus a last life of half a second is about 60 frames, well within
    // the 120 ticked.
    EXPECT_TRUE(real->isStopped());
}

TEST_F(ParticleSystemTest, EffectsPlayOnActivationAndLeaveTheGamesRandomAlone) {
    Random::InitState(7);
    float a = Random::value();
    // Seeded again so that the next draw should equal a; had the effect drawn from the shared
    // generator, the value checked below would come later in the sequence.
    Random::InitState(7);
    ParticleSystem* ps = MakeSystem(false, 0.3f, true);
    EXPECT_TRUE(ps->isPlaying());  // played when it became active
    TickFrames(10);
    EXPECT_GT(ps->particleCount(), 0);
    EXPECT_EQ(Random::value(), a);

    // Drawn as one primitive per live particle, fading towards the end colour.
    DrawList list;
    ps->Draw(list);
    EXPECT_EQ(static_cast<int>(list.commands().size()), ps->particleCount());

    // Stopped and cleared while inactive, so only the new activation can start it: playOnAwake
    // applies again on a later activation, not just the first.
    ps->gameObject()->SetActive(false);
    ps->Stop(true, true);
    ps->gameObject()->SetActive(true);
    EXPECT_TRUE(ps->isPlaying());
}

TEST_F(ParticleSystemTest, ChildSystemsPlayAndStopWithTheirParent) {
    ParticleSystem* parent = MakeSystem(true, 1);
    ParticleSystem* child;
    {
        World::BuildScope build;
        child = GameObject::Create("spark", &parent->gameObject()->transform())->AddComponent<ParticleSystem>();
        // Turned off before the scope closes, so only the parent's Play can start the child.
        child->playOnAwake = false;
        child->loop = true;
    }
    EXPECT_TRUE(child->isStopped());
    parent->Play();
    EXPECT_TRUE(child->isPlaying());
    parent->Stop(true, true);
    EXPECT_TRUE(child->isStopped());
}

TEST_F(ParticleSystemTest, DeadParticlesLeaveAndTheLivingKeepTheirOrderAndMotion) {
    ParticleSystem* ps = MakeSystem(false, 1);
    ps->rateOverTime = 0;
    ps->startSpeed = 3;
    ps->gravity = 2;
    ps->drag = 0.5f;
    // Short and long lives interleaved, none ending on a frame boundary.
    for (float life : {0.37f, 0.12f, 0.61f, 0.23f, 0.12f, 0.37f, 0.44f}) {
        // Emit takes the lifetime set at that moment, so each pair keeps its own value when the
        // field changes for the next.
        ps->startLifetime = life;
        ps->Emit(2);
    }
    // A copy, because Simulate changes the system's own particles and the starting values are
    // needed for comparison.
    auto before = ps->particles();
    ASSERT_EQ(before.size(), 14u);
    const float dt = 0.05f;
    float elapsed = 0;
    for (int frame = 0; frame < 12; ++frame) {
        ps->Simulate(dt);
        elapsed += dt;
        // Those still alive, in emission order, each having lived exactly the frames so far.
        std::vector<float> lives;
        for (const auto& p : before)
            if (p.lifetime > elapsed + 1e-4f) lives.push_back(p.lifetime);
        const auto& now = ps->particles();
        ASSERT_EQ(now.size(), lives.size()) << "frame " << frame;
        for (size_t i = 0; i < now.size(); ++i) {
            EXPECT_EQ(now[i].lifetime, lives[i]);
            EXPECT_LT(now[i].age, now[i].lifetime);
            EXPECT_NEAR(now[i].age, elapsed, 1e-4f);
        }
    }
    // Only the longest lives are left, and gravity has pulled each of them down.
    const auto& now = ps->particles();
    ASSERT_EQ(now.size(), 2u);
    for (size_t i = 0; i < now.size(); ++i) {
        EXPECT_EQ(now[i].lifetime, 0.61f);
        // The 0.61 pair was emitted third, after two pairs, so it started at indices 4 and 5.
        EXPECT_LT(now[i].velocity.y, before[4 + i].velocity.y);
    }
}

TEST_F(ParticleSystemTest, StoppedSystemStillAgesItsParticlesAndPlaysAgainWhenAsked) {
    ParticleSystem* ps = MakeSystem(false, 0.2f);
    ps->Play();
    TickFrames(10);
    int emitted = ps->particleCount();
    ASSERT_GT(emitted, 0);
    // Ten frames are still within the 0.2 s cycle, so it is this call that ends emission, and
    // without clearing the particles.
    ps->Stop(false, false);
    TickFrames(5);
    EXPECT_EQ(ps->particleCount(), emitted);  // no new ones, the old ones still live
    TickFrames(40);                           // past their 0.5 s lives
    EXPECT_TRUE(ps->isStopped());
    TickFrames(100);  // many idle frames
    EXPECT_EQ(ps->particleCount(), 0);
    ps->Play();
    TickFrames(5);
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_GT(ps->particleCount(), 0);
}
