/*
 * Covers two kinds of lookup by path: JSON records read from files under a root folder, and
 * templates registered in code. ResourceFiles points the static root at a scratch folder and
 * writes small records there, which from_json turns into SpeedRecord values. Templates are
 * registered by static objects before the tests run, so those tests need no files. A fault is
 * expected to show as a logged error and an empty result, not as an exception that reaches the
 * caller.
 */
#include "platform/app/resources.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/object/game_object.h"
#include "support/engine_fixture.h"
#include "support/event_capture.h"
#include "support/hook_recorder.h"

namespace {
// A small authored record, read the way game records are: required fields through at().
struct SpeedRecord {
    std::string Name;
    float Speed = 1;  // units per second
};
// at() throws when a field is missing and get_to when its type is wrong, and the loader has to
// turn both into a logged error. The default Speed of 1 therefore never stands in for a field
// missing from a file.
void from_json(const Json& j, SpeedRecord& r) {
    j.at("Name").get_to(r.Name);
    j.at("Speed").get_to(r.Speed);
}

// Points Resources at a scratch assets folder for the test and back afterwards.
class ResourceFiles : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        previousRoot = Resources::Root();
        root =
            std::filesystem::temp_directory_path() / ("sidestrike-assets-" + std::to_string(getpid()) + "-" +
                                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root);
        Resources::SetRoot(root.string());
    }
    void TearDown() override {
        // The root is static and outlives the test, so leaving it would point later tests at a
        // deleted folder.
        Resources::SetRoot(previousRoot);
        std::filesystem::remove_all(root);
        EngineFixture::TearDown();
    }
    void Write(const std::string& relative, const std::string& text) {
        std::filesystem::path p = root / relative;
        // Creates the folders in between, so a nested path such as Weapons/Deeper/Spear.json takes
        // a single call.
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p) << text;
    }

    std::filesystem::path root;
    std::string previousRoot;
};

using Templates = EngineFixture;

GameObject* BuildPickup(Transform* parent) {
    GameObject* g = GameObject::Create("Pickup", parent);
    auto* r = g->AddComponent<HookRecorder>();
    r->Tag = "pickup";  // set after AddComponent: only safe because Instantiate holds Awake back
    // The child lets the test see that the whole hierarchy was built, not just the root.
    GameObject::Create("Glow", &g->transform());
    return g;
}
static const TemplateRegistrar pickupTemplate("TestTemplates/Pickup", &BuildPickup);
// Zeta is registered before Alpha so that the order of registration cannot pass for name order.
// Beta's folder begins with the same letters as TestTemplates, so a prefix test without the slash
// would wrongly include it.
static const TemplateRegistrar otherTemplates[] = {
    {"TestTemplates/Zeta", [](Transform* p) { return GameObject::Create("Zeta", p); }},
    {"TestTemplates/Alpha", [](Transform* p) { return GameObject::Create("Alpha", p); }},
    {"TestTemplatesElsewhere/Beta", [](Transform* p) { return GameObject::Create("Beta", p); }},
};
}  // namespace

TEST_F(ResourceFiles, LoadReadsARecordByPath) {
    Write("Waves/Wave01.json", R"({"Name":"first","Speed":2.5})");
    // Paths leave out the .json ending, which the loader adds.
    auto r = Resources::Load<SpeedRecord>("Waves/Wave01");
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(r->Name, "first");
    EXPECT_FLOAT_EQ(r->Speed, 2.5f);
}

TEST_F(ResourceFiles, LoadAllReadsEveryRecordOfAFolderInNameOrder) {
    // The files are written out of order because a directory listing promises no order of its own,
    // so the sorting has to come from LoadAll.
    Write("Weapons/Sword.json", R"({"Name":"Sword","Speed":1})");
    Write("Weapons/Axe.json", R"({"Name":"Axe","Speed":2})");
    Write("Weapons/Katana.json", R"({"Name":"Katana","Speed":3})");
    Write("Weapons/notes.txt", "not a record");
    // A record one folder deeper must be left out: the listing does not descend.
    Write("Weapons/Deeper/Spear.json", R"({"Name":"Spear","Speed":4})");
    auto all = Resources::LoadAll<SpeedRecord>("Weapons");
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].Name, "Axe");
    EXPECT_EQ(all[1].Name, "Katana");
    EXPECT_EQ(all[2].Name, "Sword");
    EXPECT_EQ(Resources::ListFolder("Weapons"),
              (std::vector<std::string>{"Weapons/Axe", "Weapons/Katana", "Weapons/Sword"}));
    EXPECT_TRUE(Resources::LoadAll<SpeedRecord>("NoSuchFolder").empty());
}

TEST_F(ResourceFiles, FaultyRecordsAreErrorsNamingTheFile) {
    Write("Skills/Broken.json", R"({"Name":"x", "Speed":)");
    Write("Skills/WrongType.json", R"({"Name":"x","Speed":"fast"})");
    Write("Skills/MissingField.json", R"({"Name":"x"})");
    struct Case {
        const char* path;
        const char* mustMention;  // besides the file name
    };
    // One case for each way to fail: cut-off text, a wrong type, a missing field and a missing
    // file. The second string is the word that tells a reader which of them happened.
    for (Case c : {Case{"Skills/Broken", "JSON"}, Case{"Skills/WrongType", "number"},
                   Case{"Skills/MissingField", "Speed"}, Case{"Skills/Absent", "no record"}}) {
        // A new capture for each case keeps the expected count at one.
        EventCapture log;
        EXPECT_FALSE(Resources::Load<SpeedRecord>(c.path).has_value()) << c.path;
        auto errors = log.Logs("error");
        ASSERT_EQ(errors.size(), 1u) << c.path;
        std::string file = std::string(c.path) + ".json";
        EXPECT_NE(errors[0].find(file), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find(c.mustMention), std::string::npos) << errors[0];
    }
}

TEST_F(ResourceFiles, LoadAllSkipsAFaultyRecordAndKeepsTheRest) {
    Write("Players/A.json", R"({"Name":"A","Speed":1})");
    Write("Players/B.json", R"({"Name":"B"})");
    Write("Players/C.json", R"({"Name":"C","Speed":1})");
    EventCapture log;
    auto all = Resources::LoadAll<SpeedRecord>("Players");
    ASSERT_EQ(all.size(), 2u);
    // C moves up to index 1, so the faulty B leaves no gap or default record behind.
    EXPECT_EQ(all[1].Name, "C");
    EXPECT_EQ(log.Logs("error").size(), 1u);
}

TEST_F(Templates, AreFoundByPathAndByFolderInNameOrder) {
    const Template* t = Resources::LoadTemplate("TestTemplates/Pickup");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->path, "TestTemplates/Pickup");
    auto all = Resources::LoadAllTemplates("TestTemplates");
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0]->path, "TestTemplates/Alpha");
    EXPECT_EQ(all[1]->path, "TestTemplates/Pickup");
    EXPECT_EQ(all[2]->path, "TestTemplates/Zeta");

    EventCapture log;
    EXPECT_EQ(Resources::LoadTemplate("TestTemplates/Nothing"), nullptr);
    ASSERT_EQ(log.Logs("error").size(), 1u);
    EXPECT_NE(log.Logs("error")[0].find("TestTemplates/Nothing"), std::string::npos);
}

TEST_F(Templates, InstantiateRunsHooksOnlyAfterTheWholeObjectIsBuilt) {
    // The journal is static and may still hold lines from earlier tests.
    HookRecorder::journal.clear();
    const Template* t = Resources::LoadTemplate("TestTemplates/Pickup");
    ASSERT_NE(t, nullptr);
    GameObject* parent = GameObject::Create("Spawns");
    parent->transform().SetLocalPosition({10, 0, 0});
    // The parent stands at x = 10, so a world x of 3 needs a local x of -7. Treating the position
    // as local would put the object at 13.
    GameObject* g = Instantiate(*t, Vector3{3, 4, 0}, &parent->transform());
    ASSERT_NE(g, nullptr);
    // The tag is set after AddComponent, so an Awake run during the build would have been recorded
    // without it. No frame has run, so there is no Start or Update.
    EXPECT_EQ(HookRecorder::journal, (std::vector<std::string>{"pickup:Awake", "pickup:OnEnable"}));
    EXPECT_EQ(g->transform().parent(), &parent->transform());
    EXPECT_FLOAT_EQ(g->transform().position().x, 3) << "the position given is a world position";
    EXPECT_FLOAT_EQ(g->transform().position().y, 4);
    EXPECT_EQ(g->transform().childCount(), 1);

    GameObject* second = Instantiate(*t);
    EXPECT_NE(second, g) << "every instantiation is a new object";
    // Each build adds one recorder, so two instances give exactly two.
    EXPECT_EQ(FindObjectsOfType<HookRecorder>().size(), 2u);
}
