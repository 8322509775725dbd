/*
 * Exercises the object pool through a small template registered for these tests. Spawning takes an
 * idle copy or builds a new one, and recycling switches the copy off and parks it under a pool
 * object until the next spawn. Idle and spawned counts are kept per template, and a probe on the
 * object records how often it was enabled. The pool's state is static, so it is reset before each
 * test.
 */
#include "platform/object/object_pool.h"

#include <gtest/gtest.h>

#include "platform/app/resources.h"
#include "platform/object/transform.h"
#include "support/engine_fixture.h"

namespace {

// Counts how often pooled objects wake and sleep.
class PoolProbe : public Behaviour {
public:
    // Kept per object and not cleared by the pool, so the numbers tell one object's history across
    // reuses.
    int enables = 0, disables = 0;

protected:
    void OnEnable() override { ++enables; }
    void OnDisable() override { ++disables; }
};

GameObject* BuildSpark(Transform* parent) {
    GameObject* go = GameObject::Create("Spark", parent);
    go->AddComponent<PoolProbe>();
    GameObject::Create("glow", &go->transform());
    return go;
}

// Registered during static initialization, before any test runs, so the template can be loaded by
// its path.
static const TemplateRegistrar spark("Tests/Spark", &BuildSpark);

class ObjectPoolTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Runs after the base setup, so copies and counts from an earlier test do not carry over.
        ObjectPool::Reset();
    }
    // Loaded afresh at each use; the counts agree because repeated loads lead to the same pool.
    const Template& Spark() { return *Resources::LoadTemplate("Tests/Spark"); }
};

}  // namespace

TEST_F(ObjectPoolTest, RecycledObjectsAreReusedAtTheNewPosition) {
    GameObject* a = ObjectPool::Spawn(Spark(), {3, 4, 0});
    ASSERT_NE(a, nullptr);
    EXPECT_TRUE(a->activeSelf());
    EXPECT_EQ(a->transform().position(), Vector3(3, 4, 0));
    EXPECT_TRUE(ObjectPool::IsPooled(a));
    EXPECT_EQ(ObjectPool::SpawnedCount(Spark()), 1);

    ObjectPool::Recycle(a);
    EXPECT_FALSE(a->activeSelf());
    ASSERT_NE(a->transform().parent(), nullptr);
    EXPECT_EQ(a->transform().parent()->gameObject()->name(), "ObjectPool");
    EXPECT_EQ(ObjectPool::IdleCount(Spark()), 1);
    EXPECT_EQ(ObjectPool::SpawnedCount(Spark()), 0);
    ObjectPool::Recycle(a);  // twice is harmless
    // Still 1: a second entry for the same object would let two later spawns hand out one object.
    EXPECT_EQ(ObjectPool::IdleCount(Spark()), 1);

    // Leaves a rotation on the idle object, to show that a spawn clears what the last user left
    // behind.
    a->transform().SetLocalEulerAngles({0, 0, 30});
    GameObject* b = ObjectPool::Spawn(Spark(), {-2, 1, 0});
    EXPECT_EQ(b, a);
    EXPECT_TRUE(b->activeSelf());
    EXPECT_EQ(b->transform().parent(), nullptr);
    EXPECT_EQ(b->transform().position(), Vector3(-2, 1, 0));
    EXPECT_EQ(b->transform().localEulerAngles(), Vector3::zero());
    auto* probe = b->GetComponent<PoolProbe>();
    // Enabled by the first spawn and again by the reuse, with one disable from the recycling in
    // between; the repeated recycle added nothing.
    EXPECT_EQ(probe->enables, 2);
    EXPECT_EQ(probe->disables, 1);

    GameObject* c = ObjectPool::Spawn(Spark());  // none idle: a new one, at the origin
    EXPECT_NE(c, a);
    EXPECT_EQ(c->transform().position(), Vector3::zero());
    EXPECT_EQ(ObjectPool::SpawnedCount(Spark()), 2);
}

TEST_F(ObjectPoolTest, RecyclingAnObjectFromNoPoolDestroysIt) {
    Ref<GameObject> loose = GameObject::Create("loose");
    // An object without a pool goes through the ordinary deferred destroy, so the reference holds
    // until the frame is ticked.
    ObjectPool::Recycle(loose);
    EXPECT_TRUE(loose);  // destroyed at the end of the frame
    TickFrames(1);
    EXPECT_FALSE(loose);
    // Null is accepted and ignored.
    ObjectPool::Recycle(nullptr);
}

TEST_F(ObjectPoolTest, PooledObjectsDieWithTheirSceneAndThePoolStartsAfresh) {
    Ref<GameObject> a = ObjectPool::Spawn(Spark(), {1, 0, 0});
    ObjectPool::Recycle(a);
    // Acts at once, without a ticked frame, and takes the parked copies along. The pool must then
    // forget them, or the next spawn would hand out a destroyed object.
    World::Get().DestroySceneObjects();
    EXPECT_FALSE(a);
    EXPECT_EQ(ObjectPool::IdleCount(Spark()), 0);
    GameObject* b = ObjectPool::Spawn(Spark(), {2, 0, 0});
    ASSERT_NE(b, nullptr);
    EXPECT_TRUE(b->activeSelf());
    ObjectPool::Recycle(b);
    EXPECT_EQ(b->transform().parent()->gameObject()->name(), "ObjectPool");  // a new pool object
}

TEST_F(ObjectPoolTest, PrewarmedCopiesWaitIdleAndTheGameNameReachesTheSameCalls) {
    // Builds the copies ahead of time and leaves them idle, so the spawn below uses one up (3 to
    // 2) and recycling it restores the count.
    ObjectPool::Prewarm(Spark(), 3);
    EXPECT_EQ(ObjectPool::IdleCount(Spark()), 3);
    GameObject* g = ObjectPoolExtensions::Spawn(&Spark(), {0, 5, 0});
    EXPECT_EQ(ObjectPool::IdleCount(Spark()), 2);
    ObjectPoolExtensions::Recycle(g);
    EXPECT_EQ(ObjectPool::IdleCount(Spark()), 3);
    // A null template yields a null object, so callers can pass on an unset template and check the
    // result.
    EXPECT_EQ(ObjectPoolExtensions::Spawn(static_cast<const Template*>(nullptr)), nullptr);
}
