/*
 * Follows a singleton through its life: created on the first read, found in a scene, reported when
 * duplicated, and refused after quitting. Instance() is the one entry point, and each case
 * prepares the world first, then checks the returned pointer, the captured logs and the number of
 * live objects. What happens after a death depends on the kind of instance: a created one that is
 * destroyed blocks any new one, while one that dies with its scene is replaced on the next read.
 */
#include "core/singleton.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/app/application.h"
#include "platform/app/scene_manager.h"
#include "platform/object/game_object.h"
#include "platform/object/world.h"
#include "support/event_capture.h"
#include "support/game_fixture.h"

// Named types at global scope, so their readable names are plain ("CoreTestCatalogue").
class CoreTestCatalogue : public Qarvel::Patterns::Singleton<CoreTestCatalogue> {
public:
    // State to recognise an instance by: a replacement would start at 0 again.
    int items = 0;
};

// Reads its own Instance while waking, as managers that set themselves up in Awake do.
class CoreTestSelfReader : public Qarvel::Patterns::Singleton<CoreTestSelfReader> {
public:
    CoreTestSelfReader* seenInAwake = nullptr;

protected:
    // The instance has to be findable before Awake runs. Otherwise this read would find none and
    // start creating another.
    void Awake() override { seenInAwake = Instance(); }
};

namespace CoreTestShop {
struct Inner {};
}  // namespace CoreTestShop

namespace {

struct CoreTestHidden {};

using SingletonInstance = GameFixture;

const char* const QuitWarning =
    "[Singleton] Instance 'CoreTestCatalogue' already destroyed on application quit. Won't create again - "
    "returning null.";

int LiveCatalogues() { return static_cast<int>(FindObjectsOfType<CoreTestCatalogue>(true).size()); }

TEST_F(SingletonInstance, WithNoneInTheSceneOneKeptObjectIsCreatedAndNamedAfterTheType) {
    EventCapture capture;

    CoreTestCatalogue* first = CoreTestCatalogue::Instance();

    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->gameObject()->name(), "(singleton) CoreTestCatalogue");
    EXPECT_TRUE(first->gameObject()->keptAcrossLoads());
    EXPECT_EQ(LiveCatalogues(), 1);
    auto infos = capture.Logs("info");
    ASSERT_EQ(infos.size(), 1u);
    // rfind with position 0 can match only at the very start, so this is a prefix test.
    EXPECT_EQ(infos[0].rfind("[Singleton] An instance of ", 0), 0u) << infos[0];
    EXPECT_NE(infos[0].find("CoreTestCatalogue"), std::string::npos);
    EXPECT_NE(infos[0].find("'(singleton) CoreTestCatalogue'"), std::string::npos);

    // Dropping the creation message lets the later check prove that repeated reads log nothing.
    capture.Clear();
    EXPECT_EQ(CoreTestCatalogue::Instance(), first);
    TickFrames(1);
    EXPECT_EQ(CoreTestCatalogue::Instance(), first);
    EXPECT_TRUE(capture.Of("log").empty());
    EXPECT_EQ(LiveCatalogues(), 1);
}

TEST_F(SingletonInstance, TheCreatedInstanceSurvivesSceneLoads) {
    SceneManager::RegisterScene("CoreTestShop", [] { GameObject::Create("ShopCanvas"); });
    CoreTestCatalogue* first = CoreTestCatalogue::Instance();
    // Not the default, so the 4 read after two loads can come only from the same object.
    first->items = 4;

    SceneManager::LoadScene("CoreTestShop");
    TickFrames(1);
    SceneManager::LoadScene("CoreTestShop");
    TickFrames(1);

    EXPECT_EQ(CoreTestCatalogue::Instance(), first);
    EXPECT_EQ(CoreTestCatalogue::Instance()->items, 4);
    EXPECT_EQ(LiveCatalogues(), 1);
}

TEST_F(SingletonInstance, AnInstanceAlreadyInTheSceneIsUsedAndNamed) {
    GameObject* holder = GameObject::Create("CatalogueHolder");
    auto* placed = holder->AddComponent<CoreTestCatalogue>();
    EventCapture capture;

    EXPECT_EQ(CoreTestCatalogue::Instance(), placed);
    EXPECT_EQ(capture.Logs("info"),
              (std::vector<std::string>{"[Singleton] Using instance already created: CatalogueHolder"}));
    // Instance() adopts a placed object without marking it as kept, so it still goes away with its
    // scene.
    EXPECT_FALSE(holder->keptAcrossLoads());
    EXPECT_EQ(LiveCatalogues(), 1);
}

TEST_F(SingletonInstance, MoreThanOneInTheSceneIsReportedAndTheFirstIsReturned) {
    // Created before the other one, which is what makes it the expected result; both stay alive
    // after the error.
    auto* first = GameObject::Create("First")->AddComponent<CoreTestCatalogue>();
    GameObject::Create("Second")->AddComponent<CoreTestCatalogue>();
    EventCapture capture;

    EXPECT_EQ(CoreTestCatalogue::Instance(), first);
    EXPECT_EQ(capture.Logs("error"),
              (std::vector<std::string>{"[Singleton] Something went really wrong  - there should never be more than 1 "
                                        "singleton! Reopening the scene might fix it."}));
    EXPECT_TRUE(capture.Logs("info").empty());
    EXPECT_EQ(LiveCatalogues(), 2);
}

TEST_F(SingletonInstance, AfterTheKeptInstanceIsDestroyedNothingIsCreatedAgain) {
    CoreTestCatalogue* first = CoreTestCatalogue::Instance();
    Destroy(first->gameObject());
    TickFrames(1);
    EventCapture capture;

    EXPECT_EQ(CoreTestCatalogue::Instance(), nullptr);
    // A second read, because the refusal is lasting and warns each time: two reads, two warnings.
    EXPECT_EQ(CoreTestCatalogue::Instance(), nullptr);

    EXPECT_EQ(capture.Logs("warning"), (std::vector<std::string>{QuitWarning, QuitWarning}));
    EXPECT_EQ(LiveCatalogues(), 0);
}

TEST_F(SingletonInstance, OnceTheApplicationQuitsNothingIsCreated) {
    CoreTestCatalogue::Instance();  // hooks the quit notice, as any earlier use does
    Application::NotifyQuit();
    // Removes the existing instance after the quit notice, so the next read has nothing to find
    // and would have to create one.
    World::Get().Clear();
    EventCapture capture;

    EXPECT_EQ(CoreTestCatalogue::Instance(), nullptr);
    EXPECT_EQ(capture.Logs("warning"), (std::vector<std::string>{QuitWarning}));
    EXPECT_EQ(LiveCatalogues(), 0);
}

TEST_F(SingletonInstance, ASceneInstanceThatDiesWithItsSceneIsReplacedOnTheNextRead) {
    SceneManager::RegisterScene("CoreTestWithCatalogue",
                                [] { GameObject::Create("CatalogueHolder")->AddComponent<CoreTestCatalogue>(); });
    SceneManager::RegisterScene("CoreTestWithout", [] {});
    SceneManager::LoadScene("CoreTestWithCatalogue");
    TickFrames(1);
    CoreTestCatalogue* placed = CoreTestCatalogue::Instance();
    ASSERT_NE(placed, nullptr);

    SceneManager::LoadScene("CoreTestWithout");
    TickFrames(1);
    // The placed object went with its scene. The "(singleton)" name checked below shows that this
    // one was newly created, not found.
    CoreTestCatalogue* next = CoreTestCatalogue::Instance();

    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->gameObject()->name(), "(singleton) CoreTestCatalogue");
    EXPECT_EQ(LiveCatalogues(), 1);
}

TEST_F(SingletonInstance, AwakeOfTheCreatedInstanceAlreadySeesItself) {
    CoreTestSelfReader* reader = CoreTestSelfReader::Instance();

    ASSERT_NE(reader, nullptr);
    EXPECT_EQ(reader->seenInAwake, reader);
    // A second object would mean that the read inside Awake had created its own instance.
    EXPECT_EQ(FindObjectsOfType<CoreTestSelfReader>(true).size(), 1u);
}

}  // namespace

// Needs no game world, as it only turns type information into text, hence a plain TEST without the
// fixture.
TEST(SingletonTypeName, ReadsPlainNestedAndHiddenClassNamesAsTheLanguageWritesThem) {
    using Qarvel::Patterns::SingletonRegistry;
    EXPECT_EQ(SingletonRegistry::TypeName(typeid(CoreTestCatalogue)), "CoreTestCatalogue");
    EXPECT_EQ(SingletonRegistry::TypeName(typeid(CoreTestShop::Inner)), "CoreTestShop::Inner");
    EXPECT_EQ(SingletonRegistry::TypeName(typeid(CoreTestHidden)), "(anonymous namespace)::CoreTestHidden");
    // A name it does not read (here an integer's) stays as the compiler spells it.
    EXPECT_EQ(SingletonRegistry::TypeName(typeid(int)), typeid(int).name());
}
