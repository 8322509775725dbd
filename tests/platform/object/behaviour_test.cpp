/*
 * Pins down the life cycle of behaviours and the lookups that find them. Most tests attach
 * HookRecorders, which write "tag:Hook" entries into one shared static journal, then tick frames
 * and compare the whole journal, so a missing, extra or misplaced call shows up. Because the
 * journal is shared, it is cleared before the part under test. Destruction is deferred to the end
 * of a frame, which is why tests tick once after Destroy and use Ref, not raw pointers, to ask
 * whether an object is gone.
 */
#include "platform/object/behaviour.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/object/game_object.h"
#include "platform/object/world.h"
#include "support/engine_fixture.h"
#include "support/event_capture.h"
#include "support/hook_recorder.h"

using Journal = std::vector<std::string>;
using Behaviours = EngineFixture;

namespace {
// Spawns a recorded child object the first time it updates (creation during a frame).
class Spawner : public Behaviour {
public:
    // Doubles as the guard that keeps Update from spawning again, and lets the test see that the
    // spawn took place.
    GameObject* spawned = nullptr;

protected:
    void Update() override {
        if (!spawned) {
            spawned = GameObject::Create("Spawned");
            AddRecorder(spawned, "S");
        }
    }
};

// Deactivates its own object from Awake, the way a hidden-until-needed panel does.
class HidesItself : public Behaviour {
public:
    // Static, so the count belongs to the class and not to one instance; the test sets it to zero
    // before use.
    static inline int enables = 0;

protected:
    // Runs between activation and OnEnable, so the object is already inactive when the turn of
    // OnEnable comes.
    void Awake() override { gameObject()->SetActive(false); }
    void OnEnable() override { ++enables; }
};

// Destroys another object the first time it updates.
class Destroyer : public Behaviour {
public:
    GameObject* victim = nullptr;

protected:
    void Update() override {
        if (victim) Destroy(victim);
        // Asks for the destruction once and drops the pointer, which would dangle after the end of
        // this frame.
        victim = nullptr;
    }
};
}  // namespace

TEST_F(Behaviours, HooksRunInTheDocumentedOrderOverAnObjectsLife) {
    HookRecorder::journal.clear();
    GameObject* g = GameObject::Create("A");
    AddRecorder(g, "A");
    // Awake and OnEnable have already run when AddRecorder returns. Start is left to the first
    // frame, so code that adds a component can still set it up before Start.
    EXPECT_EQ(HookRecorder::journal, (Journal{"A:Awake", "A:OnEnable"}));

    TickFrames(2);
    EXPECT_EQ(HookRecorder::journal,
              (Journal{"A:Awake", "A:OnEnable", "A:Start", "A:Update", "A:LateUpdate", "A:Update", "A:LateUpdate"}));

    HookRecorder::journal.clear();
    Destroy(g);
    EXPECT_TRUE(HookRecorder::journal.empty()) << "destroy waits for the end of the frame";
    TickFrames(1);
    // An object marked for destruction still gets the updates of its last frame, then OnDisable
    // and OnDestroy once the passes are over.
    EXPECT_EQ(HookRecorder::journal, (Journal{"A:Update", "A:LateUpdate", "A:OnDisable", "A:OnDestroy"}));
    HookRecorder::journal.clear();
    TickFrames(1);
    EXPECT_TRUE(HookRecorder::journal.empty());
}

TEST_F(Behaviours, EachPassVisitsBehavioursInCreationOrder) {
    HookRecorder::journal.clear();
    GameObject* a = GameObject::Create("A");
    AddRecorder(a, "A1");
    AddRecorder(GameObject::Create("B"), "B");
    AddRecorder(a, "A2");  // a later component on an earlier object still comes later
    // Drops the Awake and OnEnable entries from the set-up, leaving only the frame's own calls.
    HookRecorder::journal.clear();
    TickFrames(1);
    // Each pass runs over all behaviours before the next begins: B has started before A1 first
    // updates, so an Update may rely on the Start of others.
    EXPECT_EQ(HookRecorder::journal, (Journal{"A1:Start", "B:Start", "A2:Start", "A1:Update", "B:Update", "A2:Update",
                                              "A1:LateUpdate", "B:LateUpdate", "A2:LateUpdate"}));
}

TEST_F(Behaviours, ObjectCreatedInactiveAwakesOnlyWhenFirstActivated) {
    HookRecorder::journal.clear();
    GameObject* g = GameObject::Create("Hidden", nullptr, false);
    AddRecorder(g, "H");
    TickFrames(3);
    // Three frames pass without a single hook: an inactive object is not even awakened, however
    // long it exists.
    EXPECT_TRUE(HookRecorder::journal.empty());

    g->SetActive(true);
    EXPECT_EQ(HookRecorder::journal, (Journal{"H:Awake", "H:OnEnable"}));
    TickFrames(1);
    g->SetActive(false);
    g->SetActive(true);
    EXPECT_EQ(HookRecorder::journal,
              (Journal{"H:Awake", "H:OnEnable", "H:Start", "H:Update", "H:LateUpdate", "H:OnDisable", "H:OnEnable"}))
        << "Awake and Start run once; enable and disable every time";
}

TEST_F(Behaviours, ChildOfAnInactiveParentWakesWithTheParent) {
    HookRecorder::journal.clear();
    GameObject* parent = GameObject::Create("Parent", nullptr, false);
    // The child is active itself, but activeInHierarchy also asks the parents, and it is this
    // combined state that decides about hooks.
    GameObject* child = GameObject::Create("Child", &parent->transform());
    AddRecorder(parent, "P");
    AddRecorder(child, "C");
    EXPECT_TRUE(child->activeSelf());
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_TRUE(HookRecorder::journal.empty());

    parent->SetActive(true);
    // The parent finishes both hooks before the child gets its first, so a child's Awake can count
    // on an awake parent.
    EXPECT_EQ(HookRecorder::journal, (Journal{"P:Awake", "P:OnEnable", "C:Awake", "C:OnEnable"}));
    HookRecorder::journal.clear();
    parent->SetActive(false);
    EXPECT_EQ(HookRecorder::journal, (Journal{"P:OnDisable", "C:OnDisable"}));
}

TEST_F(Behaviours, BuildScopeHoldsEveryHookBackUntilTheOutermostBuildEnds) {
    HookRecorder::journal.clear();
    GameObject* g = nullptr;
    {
        // Scopes nest, and only the end of the outermost one releases the hooks. Code that builds
        // a part can open a scope of its own without waking a larger object that is half built.
        World::BuildScope outer;
        g = GameObject::Create("Built");
        auto* first = g->AddComponent<HookRecorder>();
        {
            World::BuildScope inner;
            auto* second = GameObject::Create("Nested", &g->transform())->AddComponent<HookRecorder>();
            // Hooks write the tag they find when they run. Had Awake run inside AddComponent, the
            // journal would not show "second".
            second->Tag = "second";
        }
        EXPECT_TRUE(HookRecorder::journal.empty()) << "an inner scope ending must not release the hooks";
        first->Tag = "first";  // an authored field set after AddComponent, before Awake
    }
    // Release follows creation order, and each behaviour gets Awake and OnEnable together before
    // the next one's turn.
    EXPECT_EQ(HookRecorder::journal, (Journal{"first:Awake", "first:OnEnable", "second:Awake", "second:OnEnable"}));
}

TEST_F(Behaviours, BehaviourCreatedDuringAFrameStartsOnTheNextFrame) {
    HookRecorder::journal.clear();
    auto* spawner = GameObject::Create("Spawner")->AddComponent<Spawner>();
    TickFrames(1);
    ASSERT_NE(spawner->spawned, nullptr);
    // The new object wakes inside the frame that creates it, but the running passes leave it out.
    // It gets no LateUpdate without having had a Start.
    EXPECT_EQ(HookRecorder::journal, (Journal{"S:Awake", "S:OnEnable"}));
    TickFrames(1);
    EXPECT_EQ(HookRecorder::journal, (Journal{"S:Awake", "S:OnEnable", "S:Start", "S:Update", "S:LateUpdate"}));
}

TEST_F(Behaviours, AwakeThatDeactivatesItsObjectSkipsOnEnable) {
    HidesItself::enables = 0;
    GameObject* g = GameObject::Create("Panel");
    // Adding the component runs Awake at once, and Awake switches the object off again, so
    // OnEnable has to be skipped although activation had begun.
    g->AddComponent<HidesItself>();
    EXPECT_FALSE(g->activeSelf());
    EXPECT_EQ(HidesItself::enables, 0);
    g->SetActive(true);
    EXPECT_EQ(HidesItself::enables, 1) << "Awake runs once, so the second activation sticks";
}

TEST_F(Behaviours, DisabledBehaviourGetsNoUpdatesAndItsOwnDisableHook) {
    HookRecorder::journal.clear();
    auto* r = AddRecorder(GameObject::Create("A"), "A");
    TickFrames(1);
    HookRecorder::journal.clear();
    // Switches off the component alone. Its object stays active, yet OnDisable comes at once,
    // without waiting for a frame.
    r->SetEnabled(false);
    EXPECT_FALSE(r->isActiveAndEnabled());
    TickFrames(2);
    r->SetEnabled(true);
    TickFrames(1);
    // No second Start after enabling again, and nothing from the two frames in between.
    EXPECT_EQ(HookRecorder::journal, (Journal{"A:OnDisable", "A:OnEnable", "A:Update", "A:LateUpdate"}));
}

TEST_F(Behaviours, DestroyDuringUpdateStillDeliversDisableAndDestroyAtTheEndOfTheFrame) {
    HookRecorder::journal.clear();
    // Created before the victim and so updated before it, which puts the Destroy call ahead of the
    // victim's own Update in the same pass.
    auto* destroyer = GameObject::Create("Destroyer")->AddComponent<Destroyer>();
    GameObject* victim = GameObject::Create("Victim");
    AddRecorder(victim, "V");
    GameObject* child = GameObject::Create("VictimChild", &victim->transform());
    AddRecorder(child, "VC");
    // A Ref turns false once its target is gone. The raw pointers must not be used after the frame
    // that destroys them.
    Ref<GameObject> victimRef = victim;
    Ref<GameObject> childRef = child;
    // Gets everyone's Start out of the way. The destroyer has no victim yet, so this frame
    // destroys nothing.
    TickFrames(1);
    HookRecorder::journal.clear();

    destroyer->victim = victim;
    TickFrames(1);
    // Destroy is deferred, so the victim (created after the destroyer) still gets this frame's
    // Update and LateUpdate before it goes.
    EXPECT_EQ(HookRecorder::journal, (Journal{"V:Update", "VC:Update", "V:LateUpdate", "VC:LateUpdate", "V:OnDisable",
                                              "VC:OnDisable", "V:OnDestroy", "VC:OnDestroy"}));
    EXPECT_FALSE(victimRef);
    EXPECT_FALSE(childRef) << "children go with their parent";
    EXPECT_EQ(GameObject::Find("VictimChild"), nullptr);
}

TEST_F(Behaviours, DestroyedObjectIsHiddenFromFindsAtOnceButAliveUntilTheFrameEnds) {
    GameObject* g = GameObject::Create("Doomed");
    auto* r = AddRecorder(g, "D");
    Ref<HookRecorder> ref = r;
    Destroy(g);
    // Between Destroy and the end of the frame the object is in a state of its own: pointers to it
    // still work, but name and type lookups already pass it over.
    EXPECT_TRUE(g->IsDestroying());
    EXPECT_EQ(GameObject::Find("Doomed"), nullptr);
    EXPECT_EQ(FindObjectOfType<HookRecorder>(), nullptr);
    EXPECT_TRUE(ref) << "the object itself lives until the end of the frame";
    TickFrames(1);
    EXPECT_FALSE(ref);
}

TEST_F(Behaviours, DestroyingOneComponentLeavesTheObject) {
    HookRecorder::journal.clear();
    GameObject* g = GameObject::Create("A");
    auto* keep = AddRecorder(g, "keep");
    auto* drop = AddRecorder(g, "drop");
    Ref<HookRecorder> dropRef = drop;
    TickFrames(1);
    HookRecorder::journal.clear();
    // Given a component, Destroy removes only that one. It follows the same timing as for objects:
    // a last Update and LateUpdate, then its two closing hooks.
    Destroy(drop);
    TickFrames(1);
    EXPECT_EQ(HookRecorder::journal, (Journal{"keep:Update", "drop:Update", "keep:LateUpdate", "drop:LateUpdate",
                                              "drop:OnDisable", "drop:OnDestroy"}));
    EXPECT_FALSE(dropRef);
    EXPECT_EQ(g->GetComponent<HookRecorder>(), keep);
    // The removed component also has to leave the object's own list, or that list would hold a
    // dangling pointer.
    EXPECT_EQ(g->components().size(), 1u);
}

TEST_F(Behaviours, DelayedDestroyWaitsForScaledGameTime) {
    Ref<GameObject> g = GameObject::Create("Later");
    // Halves game time only. The delay is measured in game time, so a paused or slowed game puts
    // off the destruction too.
    Time::SetTimeScale(0.5f);
    Destroy(g.get(), 1.0f);  // one second of game time = two seconds of real time here
    // The delay may run out only between the 111th and the 121st frame, which fits two real
    // seconds at sixty frames a second, or 120 frames. A delay in real time would be over after
    // about 60.
    TickFrames(110);
    EXPECT_TRUE(g);
    TickFrames(11);
    EXPECT_FALSE(g);
}

TEST_F(Behaviours, ObjectThatNeverWokeGetsNoDisableOrDestroyHooks) {
    HookRecorder::journal.clear();
    GameObject* g = GameObject::Create("Never", nullptr, false);
    AddRecorder(g, "N");
    Destroy(g);
    TickFrames(1);
    // OnDisable and OnDestroy answer an earlier OnEnable and Awake. With neither of those run,
    // cleanup code would undo things that were never set up.
    EXPECT_TRUE(HookRecorder::journal.empty());
    // The object itself must still go, hooks or not.
    EXPECT_EQ(World::Get().ObjectCount(), 0);
}

TEST_F(Behaviours, FindsByNamePathTagAndType) {
    GameObject* canvas = GameObject::Create("Canvas");
    GameObject* button = GameObject::Create("PlayButton", &canvas->transform());
    button->SetTag("Button");
    AddRecorder(button, "B");
    GameObject* hidden = GameObject::Create("Hidden", &canvas->transform(), false);

    EXPECT_EQ(GameObject::Find("Canvas"), canvas);
    // A path is followed from parent to child by name, with a slash between the steps.
    EXPECT_EQ(GameObject::Find("Canvas/PlayButton"), button);
    EXPECT_EQ(GameObject::Find("PlayButton"), button) << "a bare name also finds children";
    EXPECT_EQ(GameObject::Find("Hidden"), nullptr) << "finds see only active objects";
    EXPECT_EQ(canvas->transform().Find("Hidden"), &hidden->transform()) << "transform lookups see inactive children";
    EXPECT_EQ(GameObject::FindWithTag("Button"), button);
    EXPECT_EQ(FindObjectOfType<HookRecorder>(), button->GetComponent<HookRecorder>());
    // The search starts at the canvas, which has no recorder, and goes down to the button.
    EXPECT_EQ(canvas->GetComponentInChildren<HookRecorder>(), button->GetComponent<HookRecorder>());

    button->SetActive(false);
    EXPECT_EQ(FindObjectOfType<HookRecorder>(), nullptr);
    // Passing true includes inactive objects; without it a type lookup skips them.
    EXPECT_NE(FindObjectOfType<HookRecorder>(true), nullptr);
    EXPECT_EQ(FindObjectsOfType<HookRecorder>(true).size(), 1u);
}

// Finds by type keep what they worked out until behaviours come or go: each change after a find
// shows in the next one, in creation order.
TEST_F(Behaviours, FindsByTypeFollowBehavioursComingAndGoing) {
    auto* first = AddRecorder(GameObject::Create("First"), "1");
    // This find comes before the later additions on purpose: it makes the lookup work out a result
    // that the next changes have to replace.
    EXPECT_EQ(FindObjectOfType<HookRecorder>(), first);
    GameObject* second = GameObject::Create("Second");
    auto* two = AddRecorder(second, "2");
    auto* three = AddRecorder(second, "3");
    // Both components of the second object are listed, not just the first one of each object.
    EXPECT_EQ(FindObjectsOfType<HookRecorder>(), (std::vector<HookRecorder*>{first, two, three}));
    Destroy(first->gameObject());
    EXPECT_EQ(FindObjectOfType<HookRecorder>(), two) << "one being destroyed is passed over at once";
    TickFrames(1);
    EXPECT_EQ(FindObjectsOfType<HookRecorder>(), (std::vector<HookRecorder*>{two, three}));
    Destroy(two);  // the component alone, at the end of the frame
    TickFrames(1);
    EXPECT_EQ(FindObjectsOfType<HookRecorder>(), (std::vector<HookRecorder*>{three}));
    auto* four = AddRecorder(GameObject::Create("Fourth"), "4");
    EXPECT_EQ(FindObjectsOfType<HookRecorder>(), (std::vector<HookRecorder*>{three, four}));
    // Destroying the object takes its remaining component, three, with it, so the fourth is now
    // the first to be found.
    Destroy(second);
    TickFrames(1);
    EXPECT_EQ(FindObjectOfType<HookRecorder>(), four);
}

namespace {
// Fails in its update every frame, as a game bug would.
class Faulty : public Behaviour {
public:
    int updates = 0;

protected:
    void Update() override {
        // Counted before the throw, so that failed calls are seen as well.
        ++updates;
        throw std::runtime_error("no target");
    }
};
}  // namespace

TEST_F(Behaviours, AFailingHookIsLoggedAndTheFrameGoesOn) {
    EventCapture log;
    HookRecorder::journal.clear();
    auto* faulty = GameObject::Create("Broken")->AddComponent<Faulty>();
    // Created after the failing one and so updated after it: its entries prove that the exception
    // did not cut the pass short.
    AddRecorder(GameObject::Create("After"), "After");
    TickFrames(2);
    EXPECT_EQ(faulty->updates, 2) << "it keeps being called";
    EXPECT_EQ(HookRecorder::journal, (Journal{"After:Awake", "After:OnEnable", "After:Start", "After:Update",
                                              "After:LateUpdate", "After:Update", "After:LateUpdate"}));
    auto errors = log.Logs("error");
    // One entry for each failure: two frames, two errors. The text names the hook, the object and
    // the message of the exception.
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0], "Update of \"Broken\" failed: no target");
}

TEST_F(Behaviours, ComponentLookupsFollowAddsAndDestroys) {
    GameObject* g = GameObject::Create("A");
    EXPECT_EQ(g->GetComponent<HookRecorder>(), nullptr);  // a miss, asked before the component exists
    auto* r = AddRecorder(g, "r");
    EXPECT_EQ(g->GetComponent<HookRecorder>(), r);
    // Lookups match by derived type too, so asking for Behaviour returns the recorder. This and
    // the exact type must both stay right as components change.
    EXPECT_EQ(g->GetComponent<Behaviour>(), r) << "found through its base type";
    auto* second = AddRecorder(g, "second");
    EXPECT_EQ(g->GetComponent<HookRecorder>(), r) << "the first of its type";
    Destroy(r);
    TickFrames(1);
    // The second moves up once the first is gone; a remembered answer would be a dangling pointer
    // here.
    EXPECT_EQ(g->GetComponent<HookRecorder>(), second);
    EXPECT_EQ(g->GetComponents<HookRecorder>().size(), 1u);
    Destroy(second);
    TickFrames(1);
    EXPECT_EQ(g->GetComponent<HookRecorder>(), nullptr);
    // The object lives on without components, and the lookup by base type has to forget the last
    // one just as the lookup by exact type does.
    EXPECT_EQ(g->GetComponent<Behaviour>(), nullptr);
}
