/*
 * Pins down when one scene gives way to another within a frame, which objects survive, and in what
 * order the hooks of old and new objects run. Scenes are builder functions registered by name. A
 * load call only queues its request and the swap comes at the end of a ticked frame, so the tests
 * call TickFrames before they look. Hooks are noted in a static journal, cleared just before the
 * part being measured, and Ref handles tell whether an object has since been destroyed.
 */
#include "platform/app/scene_manager.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/object/game_object.h"
#include "platform/object/world.h"
#include "platform/time/time.h"
#include "support/engine_fixture.h"
#include "support/event_capture.h"
#include "support/hook_recorder.h"

using Scenes = EngineFixture;

namespace {
// Loads a scene from inside a frame and notes what the rest of that frame still sees.
class SceneSwitcher : public Behaviour {
public:
    // An empty name means there is nothing to load.
    std::string target;
    bool async = false;
    // Stays null until an asynchronous load has been requested.
    const SceneManager::AsyncOperation* op = nullptr;
    std::string sceneSeenInLateUpdate;

protected:
    void Update() override {
        if (target.empty()) return;
        if (async)
            op = SceneManager::LoadSceneAsync(target);
        else
            SceneManager::LoadScene(target);
        // Clearing the name makes this a single request; otherwise every later frame would load
        // the scene again.
        target.clear();
    }
    void LateUpdate() override { sceneSeenInLateUpdate = SceneManager::ActiveSceneName(); }
};

// Each test scene holds one recorded object named after the scene.
void BuildRecorded(const std::string& name) {
    GameObject* g = GameObject::Create(name + "Root");
    auto* r = g->AddComponent<HookRecorder>();
    r->Tag = name;  // authored after AddComponent: the scene build holds Awake back
}
static const SceneRegistrar sceneA("TestSceneA", [] { BuildRecorded("A"); });
static const SceneRegistrar sceneB("TestSceneB", [] { BuildRecorded("B"); });

// The switcher is kept across loads because the load it starts would otherwise destroy it, and the
// tests read its fields afterwards.
SceneSwitcher* KeptSwitcher() {
    GameObject* g = GameObject::Create("Switcher");
    DontDestroyOnLoad(g);
    return g->AddComponent<SceneSwitcher>();
}
}  // namespace

TEST_F(Scenes, LoadSceneReplacesTheSceneAtTheEndOfTheFrame) {
    SceneManager::LoadScene("TestSceneA");
    TickFrames(1);
    ASSERT_EQ(SceneManager::ActiveSceneName(), "TestSceneA");
    SceneSwitcher* s = KeptSwitcher();
    // Lets the first-frame hooks of the new objects run before the journal is cleared, so that the
    // next frame holds just its own.
    TickFrames(1);

    HookRecorder::journal.clear();
    EventCapture log;
    s->target = "TestSceneB";
    TickFrames(1);
    long loadFrame = Time::frameCount();
    EXPECT_EQ(s->sceneSeenInLateUpdate, "TestSceneA") << "the old scene lasts the whole frame";
    EXPECT_EQ(SceneManager::ActiveSceneName(), "TestSceneB");
    // The old scene finishes its updates and is torn down before the new one wakes. B has no Start
    // or Update yet, as those wait for the next frame.
    EXPECT_EQ(HookRecorder::journal, (std::vector<std::string>{"A:Update", "A:LateUpdate", "A:OnDisable", "A:OnDestroy",
                                                               "B:Awake", "B:OnEnable"}));
    ASSERT_EQ(log.Of("scene").size(), 1u);
    EXPECT_EQ(log.Of("scene")[0]["name"], "TestSceneB");
    EXPECT_EQ(log.Of("scene")[0]["frame"], loadFrame);
    EXPECT_EQ(GameObject::Find("ARoot"), nullptr);
    EXPECT_NE(GameObject::Find("BRoot"), nullptr);
}

TEST_F(Scenes, BackgroundLoadCompletesOneFrameLater) {
    SceneSwitcher* s = KeptSwitcher();
    SceneManager::LoadScene("TestSceneA");
    TickFrames(1);
    EventCapture log;
    s->target = "TestSceneB";
    s->async = true;
    TickFrames(1);
    ASSERT_NE(s->op, nullptr);
    // The frame that made the request ends with the operation pending and the old scene still
    // active.
    EXPECT_FALSE(s->op->isDone);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "TestSceneA");
    EXPECT_TRUE(log.Of("scene").empty());
    // Read after the tick, so this is the number of the frame in which the load was requested.
    long callFrame = Time::frameCount();

    TickFrames(1);
    EXPECT_TRUE(s->op->isDone);
    EXPECT_FLOAT_EQ(s->op->progress, 1);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "TestSceneB");
    ASSERT_EQ(log.Of("scene").size(), 1u);
    EXPECT_EQ(log.Of("scene")[0]["frame"], callFrame + 1);
}

TEST_F(Scenes, ASecondBackgroundLoadLeavesTheFirstOperationReadable) {
    const SceneManager::AsyncOperation* first = SceneManager::LoadSceneAsync("TestSceneA");
    const SceneManager::AsyncOperation* second = SceneManager::LoadSceneAsync("TestSceneB");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // The second frame is needed because a background load finishes one frame after a plain one
    // would.
    TickFrames(2);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "TestSceneB") << "the last request wins";
    EXPECT_TRUE(second->isDone);
    // The first pointer is read after a later request and after the swap, so the operation it
    // points to must outlive both.
    EXPECT_TRUE(first->isDone) << "whoever waits on a superseded load is not left waiting forever";
}

TEST_F(Scenes, KeptObjectsAndTheirChildrenSurviveLoads) {
    GameObject* keeper = GameObject::Create("SoundManager");
    GameObject* child = GameObject::Create("Source", &keeper->transform());
    AddRecorder(keeper, "K");
    DontDestroyOnLoad(keeper);
    Ref<GameObject> keeperRef = keeper, childRef = child;
    Ref<GameObject> sceneObject = GameObject::Create("Scenery");
    EXPECT_TRUE(keeper->keptAcrossLoads());
    // The mark was put on the parent alone, and the child must count as kept through it.
    EXPECT_TRUE(child->keptAcrossLoads());

    HookRecorder::journal.clear();
    SceneManager::LoadScene("TestSceneA");
    TickFrames(1);
    SceneManager::LoadScene("TestSceneB");
    TickFrames(1);
    EXPECT_TRUE(keeperRef);
    EXPECT_TRUE(childRef);
    EXPECT_FALSE(sceneObject);
    // Two loads ran since the journal was cleared, and neither may have destroyed the keeper.
    for (const std::string& line : HookRecorder::journal) EXPECT_NE(line, "K:OnDestroy");
    EXPECT_EQ(GameObject::Find("SoundManager/Source"), child);
}

TEST_F(Scenes, KeepingAChildDetachesItFromItsSceneParent) {
    GameObject* parent = GameObject::Create("Level");
    GameObject* child = GameObject::Create("Music", &parent->transform());
    DontDestroyOnLoad(child);
    // Destroying a parent takes its children with it, so a kept child has to become a root to
    // outlive the scene.
    EXPECT_EQ(child->transform().parent(), nullptr);
    Ref<GameObject> childRef = child, parentRef = parent;
    SceneManager::LoadScene("TestSceneA");
    TickFrames(1);
    EXPECT_TRUE(childRef);
    EXPECT_FALSE(parentRef);
}

TEST_F(Scenes, UnknownSceneIsAnErrorAndChangesNothing) {
    SceneManager::LoadScene("TestSceneA");
    TickFrames(1);
    EventCapture log;
    SceneManager::LoadScene("NoSuchScene");
    EXPECT_EQ(SceneManager::LoadSceneAsync("NoSuchScene"), nullptr);
    // Two frames give both a plain and a background load time to take effect, had either been
    // accepted.
    TickFrames(2);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "TestSceneA");
    ASSERT_EQ(log.Logs("error").size(), 2u);
    EXPECT_NE(log.Logs("error")[0].find("NoSuchScene"), std::string::npos);
    EXPECT_TRUE(log.Of("scene").empty());
}

TEST_F(Scenes, ReloadingTheActiveSceneBuildsItAfresh) {
    SceneManager::LoadScene("TestSceneA");
    TickFrames(1);
    Ref<GameObject> before = GameObject::Find("ARoot");
    ASSERT_TRUE(before);
    SceneManager::LoadScene("TestSceneA");
    TickFrames(1);
    // The old object must be gone even though the name is unchanged. A Ref is asked because the
    // new object could reuse the old address, which would fool a comparison of raw pointers.
    EXPECT_FALSE(before);
    EXPECT_NE(GameObject::Find("ARoot"), nullptr);
    EXPECT_TRUE(SceneManager::HasScene("TestSceneA"));
}

namespace {
// A manager kept across loads that lets later copies remove themselves, as the sound manager does.
class KeptManager : public Behaviour {
public:
    static inline Ref<KeptManager> Instance;
    static inline int starts = 0;

protected:
    void Awake() override {
        // A copy finds the first manager here and removes itself. It returns at once, because
        // Destroy does not end the function and the copy would otherwise take over Instance and be
        // kept as well.
        if (Instance && Instance.get() != this) {
            Destroy(gameObject());
            return;
        }
        Instance = this;
        DontDestroyOnLoad(gameObject());
    }
    void Start() override { ++starts; }
};
static const SceneRegistrar managedScene("TestSceneManaged",
                                         [] { GameObject::Create("KeptManager")->AddComponent<KeptManager>(); });
}  // namespace

TEST_F(Scenes, ALaterCopyOfAKeptManagerIsGoneBeforeItsFirstFrame) {
    // Both statics outlast a test, so they are reset in case the test runs more than once in a
    // process.
    KeptManager::Instance = nullptr;
    KeptManager::starts = 0;
    SceneManager::LoadScene("TestSceneManaged");
    TickFrames(1);
    Ref<KeptManager> first = KeptManager::Instance;
    ASSERT_TRUE(first);
    SceneManager::LoadScene("TestSceneManaged");
    TickFrames(1);
    EXPECT_EQ(FindObjectsOfType<KeptManager>(true).size(), 1u) << "the copy went at the end of the load";
    // Start runs in the frame after a load, so this frame would raise the count to 2 had the copy
    // survived.
    TickFrames(1);
    EXPECT_EQ(KeptManager::Instance.get(), first.get());
    EXPECT_EQ(KeptManager::starts, 1) << "the copy never started";
}
