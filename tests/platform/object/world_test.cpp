#include "platform/object/world.h"

#include <string>
#include <vector>

#include "platform/object/game_object.h"
#include "support/engine_fixture.h"
#include "support/event_capture.h"
#include "support/hook_recorder.h"

using WorldFrame = EngineFixture;

TEST_F(WorldFrame, ASecondSystemInATakenSlotIsRefusedAndNeverRuns) {
    UiSystem::EnsureInstalled();  // the UI slot is the widget system's
    ASSERT_TRUE(World::Get().HasSystem(FrameSystem::Ui));
    EventCapture events;
    int runs = 0;
    World::Get().InstallSystem(FrameSystem::Ui, [&runs] { ++runs; });
    TickFrames(3);
    EXPECT_EQ(runs, 0);
    ASSERT_EQ(events.Logs("error").size(), 1u);
    EXPECT_NE(events.Logs("error")[0].find("already taken"), std::string::npos);
}

namespace {
using Journal = std::vector<std::string>;

// Enables its target from one of its own hooks, once, as a manager showing a hidden part does.
class Enabler : public Behaviour {
public:
    std::string tag = "E";
    std::string hook;  // "Start", "Update" or "LateUpdate"
    Behaviour* target = nullptr;
    bool armed = false;

protected:
    void Start() override { Fire("Start"); }
    void Update() override {
        HookRecorder::journal.push_back(tag + ":Update");
        Fire("Update");
    }
    void LateUpdate() override { Fire("LateUpdate"); }

private:
    void Fire(const char* h) {
        if (!armed || hook != h || !target) return;
        armed = false;
        target->SetEnabled(true);
    }
};

struct RejoinCase {
    const char* name;
    const char* hook;   // the enabler's hook that enables the target
    bool enablerFirst;  // the enabler is made before the target (else after the last recorder)
    Journal frame;      // the journal of the frame in which the target is enabled again
};
}  // namespace

// A behaviour that stays disabled for a while leaves the frame's passes; enabled again by another
// behaviour during a pass, it gets exactly the hooks it got when it was kept on them: its own turn
// in creation order if that turn is still to come, and the rest of the frame goes on as before.
TEST_F(WorldFrame, ABehaviourEnabledAgainDuringAPassTakesItsCreationOrderTurn) {
    const RejoinCase cases[] = {
        {"earlier enabler in Update",
         "Update",
         true,
         {"E:Update", "T:OnEnable", "T:Update", "Z:Update", "T:LateUpdate", "Z:LateUpdate"}},
        {"later enabler in Update",
         "Update",
         false,
         {"Z:Update", "E:Update", "T:OnEnable", "T:LateUpdate", "Z:LateUpdate"}},
        {"earlier enabler in LateUpdate",
         "LateUpdate",
         true,
         {"E:Update", "Z:Update", "T:OnEnable", "T:LateUpdate", "Z:LateUpdate"}},
        // Made after the target left, so its Start runs in this frame's Start pass: the target comes
        // back before the Update pass, and every behaviour that was there before the frame updates.
        {"new enabler in Start",
         "Start",
         false,
         {"T:OnEnable", "T:Update", "Z:Update", "E:Update", "T:LateUpdate", "Z:LateUpdate"}},
    };
    for (const RejoinCase& c : cases) {
        SCOPED_TRACE(c.name);
        ResetEngine();
        HookRecorder::journal.clear();
        Enabler* e = nullptr;
        auto makeEnabler = [&] {
            e = GameObject::Create("Enabler")->AddComponent<Enabler>();
            e->hook = c.hook;
        };
        if (c.enablerFirst) makeEnabler();
        HookRecorder* t = AddRecorder(GameObject::Create("T"), "T");
        // A destroyed behaviour between them leaves a hole in the lists the target must step over.
        GameObject* gone = GameObject::Create("Gone");
        AddRecorder(gone, "G");
        AddRecorder(GameObject::Create("Z"), "Z");
        TickFrames(1);
        t->SetEnabled(false);
        Destroy(gone);
        TickFrames(2);
        if (!c.enablerFirst) makeEnabler();
        e->target = t;
        e->armed = true;
        HookRecorder::journal.clear();
        TickFrames(1);
        EXPECT_EQ(HookRecorder::journal, c.frame);
        HookRecorder::journal.clear();
        TickFrames(1);
        const Journal next = c.enablerFirst
                                 ? Journal{"E:Update", "T:Update", "Z:Update", "T:LateUpdate", "Z:LateUpdate"}
                                 : Journal{"T:Update", "Z:Update", "E:Update", "T:LateUpdate", "Z:LateUpdate"};
        EXPECT_EQ(HookRecorder::journal, next) << "back on every pass in creation order";
    }
}

// Parts made hidden (effects, hints) never start while hidden; shown later, they start on the next
// frame and then update in creation order among the others, however long they were left out.
TEST_F(WorldFrame, APartHiddenSinceItWasMadeStartsTheFrameAfterItIsShown) {
    HookRecorder::journal.clear();
    AddRecorder(GameObject::Create("A"), "A");
    GameObject* hidden = GameObject::Create("H", nullptr, false);
    AddRecorder(hidden, "H");
    AddRecorder(GameObject::Create("Z"), "Z");
    TickFrames(3);
    HookRecorder::journal.clear();
    hidden->SetActive(true);
    TickFrames(1);
    EXPECT_EQ(HookRecorder::journal, (Journal{"H:Awake", "H:OnEnable", "H:Start", "A:Update", "H:Update", "Z:Update",
                                              "A:LateUpdate", "H:LateUpdate", "Z:LateUpdate"}));
    hidden->SetActive(false);
    TickFrames(2);
    HookRecorder::journal.clear();
    hidden->SetActive(true);
    TickFrames(1);
    EXPECT_EQ(HookRecorder::journal, (Journal{"H:OnEnable", "A:Update", "H:Update", "Z:Update", "A:LateUpdate",
                                              "H:LateUpdate", "Z:LateUpdate"}));
}
