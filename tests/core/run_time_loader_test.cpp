/*
 * Checks that the manager templates are instantiated at start-up, survive scene loads and don't
 * pile up when loaded twice. A probe manager is registered as a template under the "Managers"
 * path, so the loader finds it by itself; tests then compare how often it was built with how many
 * are still alive. The last case runs the whole boot and so has to restore global state
 * afterwards.
 */
#include "core/run_time_loader.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "platform/app/app_options.h"
#include "platform/app/game_loop.h"
#include "platform/app/pref_store.h"
#include "platform/app/resources.h"
#include "platform/app/scene_manager.h"
#include "platform/object/behaviour.h"
#include "platform/object/game_object.h"
#include "platform/object/world.h"
#include "support/game_fixture.h"

namespace {

// A persistent manager in the usual manner: keeps the first instance, later copies remove themselves.
class ProbeManager : public Behaviour {
public:
    static inline ProbeManager* Instance = nullptr;
    // Counts constructions, not survivors: after a second load it is 2 while one probe lives.
    static inline int built = 0;  // template builds

protected:
    void Awake() override {
        if (Instance && Instance != this) {
            Destroy(gameObject());
            return;
        }
        Instance = this;
        DontDestroyOnLoad(gameObject());
    }
    void OnDestroy() override {
        // A surplus copy also gets here when it is destroyed, and without this check it would
        // clear the pointer to the manager that stays.
        if (Instance == this) Instance = nullptr;
    }
};

GameObject* BuildProbe(Transform* parent) {
    ++ProbeManager::built;
    GameObject* g = GameObject::Create("CoreTestProbeManager", parent);
    g->AddComponent<ProbeManager>();
    return g;
}

// Its constructor runs during static initialisation, so the template is known before the first
// test starts, and to every test in the same program.
static const TemplateRegistrar probeTemplate("Managers/CoreTestProbeManager", &BuildProbe);

int LiveProbes() { return static_cast<int>(FindObjectsOfType<ProbeManager>(true).size()); }

class RunTimeLoaderManagers : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        ProbeManager::built = 0;
    }
};

TEST_F(RunTimeLoaderManagers, EveryManagerTemplateIsInstantiatedOnceAndKeptAcrossLoads) {
    auto templates = Resources::LoadAllTemplates("Managers");
    // Without the probe among the templates, the build count below would be 0 for a reason
    // unrelated to the loader.
    ASSERT_TRUE(std::any_of(templates.begin(), templates.end(),
                            [](const Template* t) { return t->path == "Managers/CoreTestProbeManager"; }));

    int created = RunTimeLoader::LoadManagers();

    EXPECT_EQ(created, static_cast<int>(templates.size()));
    EXPECT_EQ(ProbeManager::built, 1);
    ASSERT_NE(ProbeManager::Instance, nullptr);
    EXPECT_TRUE(ProbeManager::Instance->gameObject()->keptAcrossLoads());

    SceneManager::RegisterScene("CoreTestNextScene", [] {});
    SceneManager::LoadScene("CoreTestNextScene");
    TickFrames(2);
    EXPECT_EQ(LiveProbes(), 1);
}

TEST_F(RunTimeLoaderManagers, ASecondLoadLeavesOneManager) {
    RunTimeLoader::LoadManagers();
    ProbeManager* first = ProbeManager::Instance;
    RunTimeLoader::LoadManagers();
    // Lets the copy's requested destruction take effect before the survivors are counted.
    TickFrames(1);

    EXPECT_EQ(ProbeManager::built, 2);
    EXPECT_EQ(ProbeManager::Instance, first);
    EXPECT_EQ(LiveProbes(), 1);
}

TEST_F(RunTimeLoaderManagers, BootCreatesTheManagersBeforeTheFirstSceneIsBuilt) {
    // Static, so the scene's builder can write it without a capture. The assignment below is still
    // needed, as the initialiser runs only once if the test is repeated in one process.
    static bool managerPresentWhenSceneBuilt = false;
    managerPresentWhenSceneBuilt = false;
    SceneManager::RegisterScene("CoreTestFirstScene", [] {
        managerPresentWhenSceneBuilt = GameObject::Find("CoreTestProbeManager") != nullptr;
    });
    // The process id keeps test processes running side by side from sharing a file.
    auto prefs = std::filesystem::temp_directory_path() / ("core_boot_prefs_" + std::to_string(getpid()) + ".json");
    AppOptions options;
    options.headless = true;
    options.prefs = prefs.string();
    options.scene = "CoreTestFirstScene";
    options.seed = 1;
    std::string error;

    bool booted = GameLoop::Boot(options, error);
    bool sceneActive = SceneManager::ActiveSceneName() == "CoreTestFirstScene";
    // Results are copied before ResetGame, and the assertions wait until the clean-up is done,
    // because a failing ASSERT returns at once and would skip it.
    int built = ProbeManager::built;
    ResetGame();
    std::filesystem::remove(prefs);
    AppOptions::Current() = AppOptions{};

    ASSERT_TRUE(booted) << error;
    EXPECT_TRUE(sceneActive);
    EXPECT_EQ(built, 1);
    EXPECT_TRUE(managerPresentWhenSceneBuilt);
}

}  // namespace
