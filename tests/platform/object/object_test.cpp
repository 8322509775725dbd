/*
 * Exercises Ref, the safe reference that reads as null once its object has been destroyed, and the
 * slot lookup in Object::Resolve behind it. A test creates objects, takes references, destroys the
 * objects and then compares what the references give back. Destroy is followed by a one-frame tick
 * before the checks, while DestroySceneObjects is checked straight away.
 */
#include "platform/object/object.h"

#include <gtest/gtest.h>

#include "platform/object/game_object.h"
#include "platform/object/world.h"
#include "support/engine_fixture.h"

using SafeReferences = EngineFixture;

namespace {
// A scene singleton of the usual shape: a static safe reference to the live instance.
class Manager : public Behaviour {
public:
    // The static outlives the scene objects, so a raw pointer here would dangle after a scene
    // change.
    static inline Ref<Manager> Instance;
    int value = 7;

protected:
    void Awake() override { Instance = this; }
};
}  // namespace

TEST_F(SafeReferences, ReadAsGoneOnceTheirObjectIsDestroyed) {
    GameObject* g = GameObject::Create("Enemy");
    auto* m = g->AddComponent<Manager>();
    // References to the object, to a component and to the built-in transform, because destroying
    // the object must empty all three.
    Ref<GameObject> object = g;
    Ref<Manager> component = m;
    Ref<Transform> transform = &g->transform();
    EXPECT_EQ(object.get(), g);
    EXPECT_EQ(component->value, 7);
    EXPECT_TRUE(component == m);

    Destroy(g);
    TickFrames(1);
    EXPECT_FALSE(object);
    EXPECT_FALSE(component);
    EXPECT_EQ(component.get(), nullptr);
    EXPECT_EQ(static_cast<Manager*>(component), nullptr);
    EXPECT_EQ(transform.get(), nullptr);
    EXPECT_TRUE(component == Ref<Manager>()) << "a dead reference equals an empty one";
}

TEST_F(SafeReferences, ReuseOfADeadObjectsSlotDoesNotBringOldReferencesBack) {
    GameObject* first = GameObject::Create("First");
    Ref<GameObject> old = first;
    // Read the slot before Destroy, since first must not be touched after the frame tick.
    uint32_t slot = first->SlotIndex();
    Destroy(first);
    TickFrames(1);
    ASSERT_FALSE(old);

    // Objects reuse freed slots; keep creating until one lands in the old slot.
    GameObject* reuse = nullptr;
    // The objects that land elsewhere stay alive and use up other free slots. The bound of 64 ends
    // the loop even if the slot never comes back.
    for (int i = 0; i < 64 && !reuse; ++i) {
        GameObject* g = GameObject::Create("New");
        if (g->SlotIndex() == slot) reuse = g;
    }
    ASSERT_NE(reuse, nullptr) << "the freed slot was never reused";
    Ref<GameObject> fresh = reuse;
    EXPECT_EQ(fresh.get(), reuse) << "the new occupant is reachable through its own reference";
    EXPECT_FALSE(old) << "the slot's generation moved on";
    EXPECT_EQ(old.get(), nullptr);
}

TEST_F(SafeReferences, StaticInstanceReadsEmptyAfterItsSceneObjectDies) {
    GameObject::Create("Manager")->AddComponent<Manager>();
    ASSERT_TRUE(Manager::Instance);
    // No tick follows, so the reference must be empty as soon as this call returns.
    World::Get().DestroySceneObjects();
    EXPECT_FALSE(Manager::Instance);
}

TEST_F(SafeReferences, ResolveRejectsEmptyAndOutOfRangeHandles) {
    EXPECT_EQ(Object::Resolve(0, 1), nullptr);
    // An index near the top of the 32-bit range must give null rather than read past the slots.
    EXPECT_EQ(Object::Resolve(0xFFFFFFF0u, 1), nullptr);
    Ref<GameObject> none;
    EXPECT_FALSE(none);
    Ref<GameObject> null = nullptr;
    EXPECT_FALSE(null);
    EXPECT_EQ(Object::LiveCount(), 0) << "the fixture leaves no object alive";
}

TEST_F(SafeReferences, CompareWithPointersNullAndOtherReferences) {
    GameObject* g = GameObject::Create("A");
    // A pointer to const must compare without a cast.
    const GameObject* cg = g;
    Ref<GameObject> a = g, b = g, none;
    EXPECT_TRUE(a == g);
    EXPECT_TRUE(g == a);
    EXPECT_TRUE(a == cg);
    EXPECT_TRUE(a == b);
    EXPECT_TRUE(a != none);
    EXPECT_TRUE(none == nullptr);
    EXPECT_FALSE(a == nullptr);
    Destroy(g);
    TickFrames(1);
    EXPECT_TRUE(a == nullptr);
    EXPECT_TRUE(a == none);
}
