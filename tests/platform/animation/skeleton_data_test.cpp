/*
 * Checks the authored skeleton files against the parser and against the names that other code and
 * records rely on. One group of tests loads the real assets and looks up animations, events,
 * bones, skins and attachments, and another follows the weapon and player records into the
 * fighter's skeleton. The last test feeds broken JSON to the parser and reads its error text.
 * Renaming something in an asset therefore means changing the tables here as well.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "platform/animation/skeleton_data.h"
#include "platform/app/resources.h"

namespace {

// Reads in binary mode so that the parser gets the bytes as they are on disk. A file that cannot
// be opened gives an empty string.
std::string ReadFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

int CountEvents(const AnimationData& a, const std::string& name) {
    return static_cast<int>(
        std::count_if(a.events.begin(), a.events.end(), [&](const EventKey& e) { return e.name == name; }));
}

// Each name serves in three ways: as the prefix of animations ("Knife/idle"), as the ending of a
// bone ("tip_Knife") and as the attachment in the weapon slot.
const std::vector<std::string> Weapons = {"0", "Knife", "Spear", "Blade", "Axe", "Katana"};

}  // namespace

TEST(SkeletonData, EveryAuthoredFileParses) {
    int files = 0;
    for (const auto& entry :
         std::filesystem::directory_iterator(std::filesystem::path(Resources::Root()) / "Skeletons")) {
        // The folder also holds files that are not skeletons, such as its README.md, and they must
        // not enter the count.
        if (entry.path().extension() != ".json") continue;
        ++files;
        std::string error;
        auto data = SkeletonData::Parse(entry.path().stem().string(), ReadFile(entry.path()), &error);
        ASSERT_NE(data, nullptr) << error;
        EXPECT_FALSE(data->animations.empty()) << entry.path();
        for (const AnimationData& a : data->animations) EXPECT_GT(a.duration, 0) << entry.path() << " " << a.name;
    }
    // Keeps the test from passing on an empty or wrong folder. The number has to change whenever a
    // skeleton is added or removed, and it matches the seven entries in the table of the next
    // test.
    EXPECT_EQ(files, 7);
}

// The names the game's templates and records use, as listed in assets/Skeletons/README.md.
TEST(SkeletonData, CharactersHaveTheAnimationsAndEventsTheGameUses) {
    struct Expect {
        std::string file;
        std::vector<std::string> animations;
        // An animation has room for one event name here, and the count is exact: a second "hit" in
        // a strike meant to land once fails too.
        std::map<std::string, std::pair<std::string, int>> events;  // animation -> (event, count)
        std::vector<std::string> bones;
    };
    // Fighter must stay last, because the loop after the table adds the weapon animations to
    // table.back().
    std::vector<Expect> table = {
        {"Runner",
         {"idle", "run", "run_fast", "attack_1", "attack_2", "dead_1", "dead_2", "hit"},
         {{"attack_1", {"hit", 1}}, {"attack_2", {"hit", 1}}},
         {"body"}},
        {"Brute",
         {"idle", "run", "run_fast", "attack_1", "attack_2", "dead_1", "dead_2", "hit"},
         {{"attack_1", {"hit", 1}}},
         {"body", "shield", "club"}},
        {"Thrower",
         {"idle", "run", "run_fast", "attack_1", "attack_2", "dead_1", "dead_2", "hit", "appear"},
         {{"appear", {"throw", 1}}},
         {"body", "knife"}},
        {"Boss01",
         {"appear", "standing", "attack_1", "attack_2", "attack_3", "end_attack", "hit", "dead_1", "dead_2"},
         {{"appear", {"appear", 1}}, {"attack_1", {"hit", 1}}, {"attack_3", {"hit", 1}}, {"end_attack", {"kill", 1}}},
         {"body", "weapon"}},
        {"Boss02",
         {"appear", "standing", "attack_1", "attack_2", "attack_3", "end_attack", "hit", "dead_1", "dead_2"},
         {{"attack_2", {"hit", 1}}, {"end_attack", {"kill", 1}}},
         {"body", "weapon"}},
        {"IntroBanner", {"ready", "idle"}, {}, {"root"}},
        {"Fighter", {"run", "pose", "dead_up", "dead_down", "dead_side"}, {}, {"body", "weapon"}},
    };
    for (const std::string& w : Weapons) {
        Expect& f = table.back();
        // Twelve animations for each of the six weapons add 72 names to the fighter's five common
        // ones.
        for (const char* a : {"idle", "attack_1", "attack_2", "attack_3", "attack_up", "attack_down", "dead_1",
                              "dead_2", "boss_attack_1", "boss_attack_2", "boss_attack_3", "boss_hit"})
            f.animations.push_back(w + "/" + a);
        for (const char* a :
             {"attack_1", "attack_2", "attack_3", "attack_up", "attack_down", "boss_attack_1", "boss_attack_2"})
            f.events[w + "/" + a] = {"hit", 1};
        // This strike lands twice, so it is kept out of the list above, which expects a single
        // hit.
        f.events[w + "/boss_attack_3"] = {"hit", 2};
        f.bones.push_back("tip_" + w);
    }
    for (const Expect& e : table) {
        const SkeletonData* data = SkeletonData::Load(e.file);
        ASSERT_NE(data, nullptr) << e.file;
        for (const std::string& a : e.animations) EXPECT_NE(data->FindAnimation(a), nullptr) << e.file << " " << a;
        for (const auto& [anim, ev] : e.events) {
            const AnimationData* a = data->FindAnimation(anim);
            ASSERT_NE(a, nullptr) << e.file << " " << anim;
            EXPECT_EQ(CountEvents(*a, ev.first), ev.second) << e.file << " " << anim;
        }
        // Bones are found by index, with a negative number for an unknown name. Zero is a valid
        // result, as for the first bone.
        for (const std::string& b : e.bones) EXPECT_GE(data->FindBone(b), 0) << e.file << " " << b;
    }
    // The intro's text routine runs about 1.7 s; the banner's completion starts the fight.
    EXPECT_NEAR(SkeletonData::Load("IntroBanner")->FindAnimation("ready")->duration, 1.7f, 0.01f);
}

TEST(SkeletonData, FighterHasTheSkinsAndWeaponAttachments) {
    const SkeletonData* data = SkeletonData::Load("Fighter");
    ASSERT_NE(data, nullptr);
    for (const char* skin : {"default", "red", "ninja", "gold", "street"})
        EXPECT_NE(data->FindSkin(skin), nullptr) << skin;
    int slot = data->FindSlot("weapon");
    ASSERT_GE(slot, 0);
    for (const std::string& w : Weapons) {
        // No skin is passed, so a weapon's drawing must be found without choosing one of the
        // fighter's skins.
        EXPECT_NE(data->FindAttachment(nullptr, slot, w), nullptr) << w;
        // Each weapon's animations show its own weapon.
        const AnimationData* idle = data->FindAnimation(w + "/idle");
        ASSERT_NE(idle, nullptr);
        // Has to stop the test on failure, since the next line reads the first slot. It also
        // demands that idle keys the weapon and no other slot.
        ASSERT_EQ(idle->slots.size(), 1u);
        EXPECT_EQ(idle->slots[0].attachment.at(0).name, w);
    }
}

// The weapon and skin records are authored against the fighter's skeleton: every name they give
// must exist there, or a strike would play nothing.
TEST(SkeletonData, WeaponAndSkinRecordsNameExistingAnimationsBonesAndSkins) {
    const SkeletonData* fighter = SkeletonData::Load("Fighter");
    ASSERT_NE(fighter, nullptr);
    // Values that are not strings are passed over, so a null entry in a record counts as "no
    // animation" and not as a fault. A string must name an animation of the fighter, and an empty
    // one is looked up like the rest.
    auto animation = [&](const Json& j, const std::string& where) {
        if (!j.is_string()) return;
        EXPECT_NE(fighter->FindAnimation(j.get<std::string>()), nullptr) << where << ": " << j;
    };
    int weapons = 0;
    for (const std::string& path : Resources::ListFolder("Weapons")) {
        auto j = Resources::LoadJson(path);
        ASSERT_TRUE(j.has_value()) << path;
        ++weapons;
        // Bound as const, so a lookup cannot add a missing key the way it does on a mutable value.
        // That is why the optional attacks below are asked for with contains first.
        const Json& a = (*j)["Animations"];
        animation(a["Idle"], path);
        for (const Json& d : a["Deads"]) animation(d, path);
        for (const Json& s : a["Attacks"]) animation(s["Animation"], path);
        if (a.contains("UpAttack")) animation(a["UpAttack"]["Animation"], path);
        if (a.contains("DownAttack")) animation(a["DownAttack"]["Animation"], path);
        if (j->contains("bossAttackAnimation"))
            for (const char* k : {"hit", "attack_01", "attack_02", "attack_03"})
                animation((*j)["bossAttackAnimation"][k], path);
        for (const char* k : {"TrailPosition1", "TrailPosition2"})
            if (j->contains(k) && (*j)[k].is_string() && !(*j)[k].get<std::string>().empty()) {
                // Reached only for a name that is present and not empty, so a weapon may leave out
                // its trail positions. One that is given must be a bone of the fighter.
                EXPECT_GE(fighter->FindBone((*j)[k].get<std::string>()), 0) << path << " " << k;
            }
    }
    for (const std::string& path : Resources::ListFolder("Players")) {
        auto j = Resources::LoadJson(path);
        ASSERT_TRUE(j.has_value()) << path;
        // The skin is optional for a player, but a name that is given has to exist.
        if (j->contains("SkinName")) {
            EXPECT_NE(fighter->FindSkin((*j)["SkinName"].get<std::string>()), nullptr) << path;
        }
    }
    // Comes last so that the player records are still checked when there are no weapons. The test
    // then shows as skipped instead of passing with nothing compared.
    if (weapons == 0) GTEST_SKIP() << "no weapon records authored yet";
}

TEST(SkeletonData, MalformedDataNamesTheField) {
    // A valid pair of bones that most cases are built around, so the fault added after it is the
    // only one the parser can meet.
    const std::string bones = R"("bones": [{"name": "root"}, {"name": "arm", "parent": "root", "length": 1}])";
    struct Case {
        std::string json;
        std::string mentions;
    };
    // Each case pairs a document with text its error must contain. Positions count from zero: in
    // [[0, 1], ["x", 2]] the bad value is the first item of the second key, hence "rotate[1][0]".
    // For the last two cases the message need only mention the colour problem or the name that is
    // not in the palette.
    std::vector<Case> cases = {
        {"{" + bones + R"(, "slots": [{"name": "s", "bone": "leg"}]})", "slots[0].bone"},
        {R"({"bones": [{"name": "root"}, {"name": "arm", "parent": "hand"}]})", "bones[1].parent"},
        {"{" + bones + R"(, "animations": {"a": {"events": [[0.1, "boom"]]}}})", "animations.a.events[0]"},
        {"{" + bones + R"(, "animations": {"a": {"bones": {"leg": {"rotate": [[0, 1]]}}}}})", "animations.a.bones.leg"},
        // Faults inside keys name the key and the place in it.
        {"{" + bones + R"(, "animations": {"a": {"bones": {"arm": {"rotate": [[0, 1], ["x", 2]]}}}}})",
         "animations.a.bones.arm.rotate[1][0]: expected a number"},
        {"{" + bones + R"(, "animations": {"a": {"bones": {"arm": {"rotate": [[0, 1], [1]]}}}}})",
         "animations.a.bones.arm.rotate[1]: expected [time, degrees]"},
        {"{" + bones + R"(, "animations": {"a": {"bones": {"arm": {"translate": [[0, 1, "y"]]}}}}})",
         "animations.a.bones.arm.translate[0][2]: expected a number"},
        {"{" + bones + R"(, "animations": {"a": {"bones": {"arm": {"scale": [[0, 1, 1, "wobbly"]]}}}}})",
         "animations.a.bones.arm.scale[0][3]: unknown curve \"wobbly\""},
        {"{" + bones + R"(, "animations": {"a": {"bones": {"arm": {"rotate": [[0, 1, 7]]}}}}})",
         "animations.a.bones.arm.rotate[0][2]: expected a curve name"},
        {"{" + bones + R"(, "animations": {"a": {"bones": {"arm": {"rotate": [0]}}}}})",
         "animations.a.bones.arm.rotate[0]: expected [time, ...]"},
        {"{" + bones +
             R"(, "slots": [{"name": "s", "bone": "arm"}], "animations": {"a": {"slots": {"s": {"color": [[0, "#ffffffff", 3]]}}}}})",
         "animations.a.slots.s.color[0][2]: expected a curve name"},
        {"{" + bones +
             R"(, "slots": [{"name": "s", "bone": "arm"}], "animations": {"a": {"slots": {"s": {"attachment": [[0, 1]]}}}}})",
         "animations.a.slots.s.attachment[0]: expected [time, name]"},
        {"{" + bones +
             R"(, "slots": [{"name": "s", "bone": "arm"}], "skins": {"default": {"attachments": {"s": {"s": [{"circle": [0, 0], "fill": "#12"}]}}}}})",
         "bad colour"},
        {"{" + bones +
             R"(, "slots": [{"name": "s", "bone": "arm"}], "skins": {"default": {"attachments": {"s": {"s": [{"circle": [0, 0], "fill": "cloth"}]}}}}})",
         "cloth"},
    };
    for (const Case& c : cases) {
        std::string error;
        // A fault anywhere rejects the whole document, so no half-read skeleton comes back.
        EXPECT_EQ(SkeletonData::Parse("Broken", c.json, &error), nullptr) << c.json;
        EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
        // The parser receives just the name "Broken". The message must turn it into the file name,
        // so that an author can tell which asset to open.
        EXPECT_NE(error.find("Broken.json"), std::string::npos) << error;
    }
}
