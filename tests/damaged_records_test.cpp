// Every kind of authored record, damaged one way at a time: each damaged file is refused at load
// with one error that names the file and the field, and the game's own records load without one.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "battle/wave_config.h"
#include "boss/b_wave.h"
#include "boss/boss_wave.h"
#include "platform/animation/skeleton_data.h"
#include "platform/app/resources.h"
#include "platform/audio/audio_clip.h"
#include "prototypes/stick_animation_data.h"
#include "shop/skill_info.h"
#include "shop/skin_info.h"
#include "shop/weapon_info.h"
#include "support/event_capture.h"
#include "support/game_fixture.h"

namespace {
// Reads the record at a resource path the way the game reads that folder; true when it loaded.
bool LoadAsTheGameDoes(const std::string& path) {
    auto starts = [&](const char* folder) { return path.rfind(folder, 0) == 0; };
    if (starts("Waves/")) return Resources::Load<WaveConfig>(path).has_value();
    if (starts("Weapons/")) return Resources::Load<WeaponInfo>(path).has_value();
    if (starts("Players/")) return Resources::Load<SkinInfo>(path).has_value();
    if (starts("Skills/")) return Resources::Load<SkillInfo>(path).has_value();
    if (path == "Boss/TapDemo") return Resources::Load<BossLevel>(path).has_value();
    if (starts("Boss/")) return Resources::Load<BWave>(path).has_value();
    if (starts("Prototypes/")) return Resources::Load<StickDuel::AnimationData>(path).has_value();
    if (starts("Sounds/") || starts("Music/")) {
        AudioClip::ClearCache();
        return AudioClip::Load(path) != nullptr;
    }
    if (starts("Skeletons/")) {
        SkeletonData::ClearCache();
        return SkeletonData::Load(path.substr(10)) != nullptr;
    }
    ADD_FAILURE() << "no reader for " << path;
    return false;
}

// A scratch copy of the folders a case writes into, as the assets root.
class DamagedRecords : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        saved_ = Resources::Root();
        char tmpl[] = "/tmp/damaged_records_XXXXXX";
        root_ = mkdtemp(tmpl);
        for (const char* d :
             {"Waves", "Weapons", "Players", "Skills", "Boss", "Prototypes", "Sounds", "Music", "Skeletons", "Voice"})
            std::filesystem::create_directories(root_ / d);
        std::filesystem::copy_file(std::filesystem::path(saved_) / "Voice" / "fight.ima",
                                   root_ / "Voice" / "fight.ima");
        Resources::SetRoot(root_.string());
    }
    void TearDown() override {
        AudioClip::RenderOnDemand(false);  // as every other test expects it
        AudioClip::ClearCache();
        SkeletonData::ClearCache();
        Resources::SetRoot(saved_);
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
        GameFixture::TearDown();
    }

    std::filesystem::path root_;
    std::string saved_;
};

// A skeleton whose bone list is one longer than a skeleton may have.
std::string TooManyBones() {
    std::string text = "{\"bones\":[{\"name\":\"b0\"}";
    for (size_t i = 1; i <= SkeletonData::MostBones; ++i)
        text += ",{\"name\":\"b" + std::to_string(i) + "\",\"parent\":\"b0\"}";
    return text + "]}";
}

TEST_F(DamagedRecords, EachDamagedRecordIsRefusedWithOneErrorNamingItsFileAndField) {
    struct Case {
        std::string path;
        std::string text;
        std::string field;  // what the one error names besides the file; "" when the record loads
    };
    const std::string weapon = R"("ID":"Knife","attackClips":["attackBat1"])";
    const std::string tune =
        R"("instruments":{"lead":{"wave":"square"}},"tracks":[{"instrument":"lead","bars":["C4 - E4 ."]}])";
    const std::vector<Case> cases = {
        // Waves: the numbers of a level's waves.
        {"Waves/Wave01", R"({"enemy01Min":1,"enemy01Max":3,"Max":2,"distanceBetweenEnemies":14})", ""},
        {"Waves/Wave01", R"({"enemy01Min":1,"enemy01Max":1e400})", "1e400"},
        {"Waves/Wave01", R"({"Max":true})", "Max is true"},
        {"Waves/Wave01", R"({"Max":2.5})", "Max is 2.5"},
        {"Waves/Wave01", R"({"enemy02Max":"3"})", "enemy02Max"},
        {"Waves/Wave01", R"({"enemy01Min":4,"enemy01Max":2})", "enemy01Min"},
        {"Waves/Wave01", R"({"Maxx":3})", "Maxx is not a field"},
        {"Waves/Wave01", R"({"distanceBetweenEnemies":-1})", "distanceBetweenEnemies"},
        {"Waves/Wave01", R"({"BaseSpeed":[15]})", "BaseSpeed"},
        {"Waves/Wave01", "{\"Max\":" + std::string(100000, '[') + std::string(100000, ']') + "}", "nests deeper"},
        // Weapons: the price, the reach, the strikes and the clips.
        {"Weapons/01_Knife", "{" + weapon + R"(,"Price":600})", ""},
        {"Weapons/01_Knife", "{" + weapon + R"(,"Price":-1000})", "Price is -1000"},
        {"Weapons/01_Knife", "{" + weapon + R"(,"Price":3e9})", "Price is 3000000000"},
        {"Weapons/01_Knife", "{" + weapon + R"(,"Price":"600"})", "Price"},
        {"Weapons/01_Knife", R"({"attackClips":["attackBat1"]})", "ID is missing"},
        {"Weapons/01_Knife", "{" + weapon + R"(,"Animations":{"Attacks":[{},{"Distance":"far"}]}})",
         "Animations.Attacks[1].Distance"},
        {"Weapons/01_Knife", "{" + weapon + R"(,"Animations":{"UpAttack":{"Direction":[1]}}})",
         "Animations.UpAttack.Direction"},
        {"Weapons/01_Knife", "{" + weapon + R"(,"UsingTrailder":"yes"})", "UsingTrailder"},
        {"Weapons/01_Knife", R"({"ID":"Knife","attackClips":["attackBat1", 7]})", "attackClips[1]"},
        // Skins.
        {"Players/01_Red", R"({"ID":"Red","SkinName":"red","Price":800})", ""},
        {"Players/01_Red", R"({"ID":"Red","Price":-1})", "Price"},
        {"Players/01_Red", R"({"ID":5})", "ID is 5"},
        {"Players/01_Red", R"({"ID":"Red","InitLock":0})", "InitLock"},
        // Skills and their upgrades.
        {"Skills/01_Shield", R"({"SkillName":"Shield","UnlockLevel":2,"Price":300,"UpGrades":[{"Price":1}]})", ""},
        {"Skills/01_Shield", R"({"SkillName":"Shield","Price":1e10})", "Price"},
        {"Skills/01_Shield", R"({"SkillName":"Shield","UnlockLevel":51})", "UnlockLevel"},
        {"Skills/01_Shield", R"({"SkillName":"Shield","UpGrades":[{"Price":1},{"Price":-5}]})", "UpGrades[1].Price"},
        {"Skills/01_Shield", R"({"SkillName":""})", "SkillName"},
        // The duel's arrow settings and the falling-element groups.
        {"Boss/BWave", R"({"MinNumber":3,"MaxNumber":5})", ""},
        {"Boss/BWave", R"({"MinNumber":0,"MaxNumber":0})", "MinNumber"},
        {"Boss/BWave", R"({"MinNumber":4,"MaxNumber":3})", "MaxNumber"},
        {"Boss/BWave", R"({"MaxNumber":1000})", "MaxNumber"},
        {"Boss/TapDemo", R"({"waves":[{"Number":4},{"Number":-1}]})", "waves[1].Number"},
        // The stick duel's strikes.
        {"Prototypes/StickAnimationData", R"({"Idle":"0/idle","attackInfo":[{"animationName":"0/attack_1"}]})", ""},
        {"Prototypes/StickAnimationData", R"({"Idle":"0/idle","attackInfo":[]})", "attackInfo"},
        {"Prototypes/StickAnimationData",
         R"({"Idle":"0/idle","attackInfo":[{"animationName":"a","attackType":"Sideways"}]})",
         "attackInfo[0].attackType"},
        // Sound and music recipes and spoken lines.
        {"Sounds/hit", R"({"layers":[{"wave":"sine","duration":0.2}]})", ""},
        {"Sounds/hit", R"({"layers":[{"wave":"sine","duty":2}]})", "layers[0].duty"},
        {"Sounds/hit", R"({"layers":[{"filter":{"type":"comb"}}]})", "layers[0].filter.type"},
        {"Sounds/hit", R"({"volume":1})", "layers is missing"},
        {"Sounds/hit", R"({"layers":[]})", "layers is empty"},
        {"Music/tune", "{" + tune + "}", ""},
        {"Music/tune", R"({"bpm":1e9,)" + tune + "}", "bpm"},
        {"Music/tune", R"({"stepsPerBeat":0,)" + tune + "}", "stepsPerBeat"},
        {"Music/tune", R"({"instruments":{"lead":{"wave":"sine2"}},"tracks":[]})", "instruments.lead.wave"},
        {"Music/tune", R"({"instruments":{}})", "tracks is missing"},
        {"Music/tune", R"({"instruments":{"lead":{}},"tracks":[{"instrument":"lead","bars":[" "]}]})", "no step"},
        {"Sounds/line", R"({"voice":"Voice/fight","pitch":0.9})", ""},
        {"Sounds/line", R"({"voice":"Voice/fight","pitch":0})", "pitch"},
        {"Sounds/line", R"({"voice":"Voice/none"})", "Voice/none.ima"},
        {"Sounds/line", R"({"voice":"Voice/long"})", "lasts more than 60 s"},
        {"Sounds/line", R"({"voice":"Voice/fight","echo":{"repeats":-2}})", "echo.repeats"},
        // Skeletons: the file's shape, its numbers and its size.
        {"Skeletons/Boss02", R"({"bones":[{"name":"root"}]})", ""},
        {"Skeletons/Boss02", "[]", "is array, not an object"},
        {"Skeletons/Boss02", R"({"bones":[{"name":"root","x":1e39}]})", "bones[0].x"},
        {"Skeletons/Boss02", R"({"bones":[{"name":"root","x":1e400}]})", "1e400"},
        {"Skeletons/Boss02", TooManyBones(), "bones"},
        {"Skeletons/Boss02", R"({"bones":[{"name":"root"}],"slots":[{"name":"s","bone":"root","shade":2}]})",
         "slots[0].shade"},
        {"Skeletons/Boss02", R"({"bones":[{"name":"root"}],"animations":{"a":{"bones":{"root":{"rotate":[[-1,5]]}}}}})",
         "animations.a.bones.root.rotate[0][0]"},
        {"Skeletons/Boss02", R"({"bones":[{"name":"root","rotaton":30}]})", "bones[0].rotaton"},
    };
    // A voice clip of 61 s of silence, longer than any spoken line may be.
    std::vector<uint8_t> longClip = {'S', 'S', 'V', 'A', 0x11, 0x2B, 0, 0};  // 11025 Hz
    const uint32_t samples = 11025 * 61;
    for (int i = 0; i < 4; ++i) longClip.push_back(static_cast<uint8_t>(samples >> (8 * i)));
    longClip.resize(longClip.size() + (samples + 1) / 2, 0);
    std::ofstream(root_ / "Voice" / "long.ima", std::ios::binary)
        .write(reinterpret_cast<const char*>(longClip.data()), static_cast<std::streamsize>(longClip.size()));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path + " " + c.text.substr(0, 160));
        std::ofstream(root_ / (c.path + ".json")) << c.text;
        EventCapture log;
        const bool loaded = LoadAsTheGameDoes(c.path);
        const std::vector<std::string> errors = log.Logs("error");
        EXPECT_EQ(loaded, c.field.empty());
        if (c.field.empty()) {
            EXPECT_TRUE(errors.empty()) << errors[0];
            continue;
        }
        ASSERT_EQ(errors.size(), 1u);
        const std::string file = c.path.rfind("Skeletons/", 0) == 0 ? c.path.substr(10) + ".json" : c.path + ".json";
        EXPECT_NE(errors[0].find(file), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find(c.field), std::string::npos) << errors[0];
    }
}

// What is not a record file is refused before anything is read from it.
TEST_F(DamagedRecords, AFolderNamedLikeARecordOrAFileLargerThanAnyRecordIsRefusedUnread) {
    std::filesystem::create_directories(root_ / "Waves" / "Wave01.json");
    std::ofstream(root_ / "Waves" / "Wave02.json") << "{}";
    std::filesystem::resize_file(root_ / "Waves" / "Wave02.json", Resources::MostRecordBytes + 1);  // sparse
    for (const char* path : {"Waves/Wave01", "Waves/Wave02"}) {
        EventCapture log;
        EXPECT_FALSE(Resources::Load<WaveConfig>(path)) << path;
        const std::vector<std::string> errors = log.Logs("error");
        ASSERT_EQ(errors.size(), 1u) << path;
        EXPECT_NE(errors[0].find(std::string(path) + ".json"), std::string::npos) << errors[0];
    }
}

// A cue whose recipe is broken plays nothing, and its error is told once however often it is asked.
TEST_F(DamagedRecords, ABrokenRecipeIsToldOnceHoweverOftenItsClipIsAskedFor) {
    std::ofstream(root_ / "Music" / "tune.json") << R"({"bpm":1e9,"instruments":{"a":{}},"tracks":[]})";
    EventCapture log;
    for (int i = 0; i < 3; ++i) EXPECT_EQ(AudioClip::Load("Music/tune"), nullptr);
    EXPECT_EQ(log.Logs("error").size(), 1u);
}

// Two records of one folder with the same key would share everything stored under it (a lock, a
// slot): the second is refused, naming both files, and the first is the one the shop has.
TEST_F(DamagedRecords, ASecondRecordWithAnEarlierRecordsKeyIsRefusedNamingBothFiles) {
    std::ofstream(root_ / "Weapons" / "00_Baton.json") << R"({"ID":"0","Price":0})";
    std::ofstream(root_ / "Weapons" / "01_Knife.json") << R"({"ID":"0","Price":600})";
    std::ofstream(root_ / "Skills" / "01_Shield.json") << R"({"SkillName":"Shield","Price":300})";
    std::ofstream(root_ / "Skills" / "02_Magnet.json") << R"({"SkillName":"Shield","Price":400})";
    EventCapture log;
    const auto weapons = Resources::LoadAllKeyed<WeaponInfo>("Weapons", "ID", [](const WeaponInfo& w) { return w.ID; });
    const auto skills =
        Resources::LoadAllKeyed<SkillInfo>("Skills", "SkillName", [](const SkillInfo& s) { return s.SkillName; });
    ASSERT_EQ(weapons.size(), 1u);
    EXPECT_EQ(weapons[0].Price, 0);
    ASSERT_EQ(skills.size(), 1u);
    EXPECT_EQ(skills[0].Price, 300);
    const std::vector<std::string> errors = log.Logs("error");
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("Weapons/01_Knife.json is malformed: ID \"0\" is already the ID of Weapons/00_Baton.json"),
              std::string::npos)
        << errors[0];
    EXPECT_NE(errors[1].find("Skills/02_Magnet.json"), std::string::npos) << errors[1];
    EXPECT_NE(errors[1].find("Skills/01_Shield.json"), std::string::npos) << errors[1];
}

// Values of two other kinds than `value` (a flag for a number is the one the library lets pass).
std::vector<Json> OtherKinds(const Json& value) {
    if (value.is_number()) return {Json(true), Json("text")};
    if (value.is_boolean()) return {Json(1), Json("text")};
    if (value.is_string()) return {Json(5), Json(true)};
    if (value.is_array()) return {Json("text"), Json::object()};
    return {Json("text"), Json::array()};
}

// Every field of every record the game ships with (skeletons aside, which have a test of their
// own), given a value of another kind one at a time: each such file is refused with one error
// naming the file and the field, so no field is read without its type being checked.
TEST_F(DamagedRecords, EveryFieldOfTheGamesOwnRecordsGivenAValueOfAnotherKindIsRefusedNamingIt) {
    AudioClip::RenderOnDemand(true);  // the recipes are read, not played
    std::vector<std::string> records;
    Resources::SetRoot(saved_);
    for (const char* folder : {"Waves", "Weapons", "Players", "Skills", "Boss", "Prototypes", "Sounds", "Music"})
        for (const std::string& path : Resources::ListFolder(folder)) records.push_back(path);
    Resources::SetRoot(root_.string());
    int damaged = 0;
    for (const std::string& path : records) {
        const Json original = Json::parse(std::ifstream(std::filesystem::path(saved_) / (path + ".json")));
        std::filesystem::create_directories((root_ / path).parent_path());
        // Every value inside the record with the key (or index) it is held under, by JSON pointer.
        const Json flat = original.flatten();
        std::vector<Json::json_pointer> places;
        for (auto it = flat.begin(); it != flat.end(); ++it) {
            Json::json_pointer p(it.key());
            for (; !p.empty(); p = p.parent_pointer()) places.push_back(p);
        }
        std::sort(places.begin(), places.end());
        places.erase(std::unique(places.begin(), places.end()), places.end());
        for (const Json::json_pointer& place : places)
            for (const Json& other : OtherKinds(original.at(place))) {
                Json broken = original;
                broken[place] = other;
                std::ofstream(root_ / (path + ".json")) << broken.dump();
                EventCapture log;
                const bool loaded = LoadAsTheGameDoes(path);
                const std::vector<std::string> errors = log.Logs("error");
                SCOPED_TRACE(path + " " + place.to_string() + " = " + other.dump());
                EXPECT_FALSE(loaded);
                ASSERT_EQ(errors.size(), 1u);
                EXPECT_NE(errors[0].find(path + ".json"), std::string::npos) << errors[0];
                // The field is named by its key, or by the key of the list it is an entry of.
                Json::json_pointer named = place;
                while (!named.empty() && !named.back().empty() &&
                       named.back().find_first_not_of("0123456789") == std::string::npos)
                    named = named.parent_pointer();
                if (!named.empty()) {
                    EXPECT_NE(errors[0].find(named.back()), std::string::npos) << errors[0];
                }
                ++damaged;
            }
        std::filesystem::remove(root_ / (path + ".json"));
    }
    EXPECT_GT(damaged, 1000);
}

// The game's own records, each read as the game reads it, load without a word.
TEST_F(DamagedRecords, EveryRecordOfTheGamesOwnAssetsLoadsWithoutAnError) {
    Resources::SetRoot(saved_);
    EventCapture log;
    int read = 0;
    for (const char* folder :
         {"Waves", "Weapons", "Players", "Skills", "Boss", "Prototypes", "Sounds", "Music", "Skeletons"})
        for (const std::string& path : Resources::ListFolder(folder)) {
            EXPECT_TRUE(LoadAsTheGameDoes(path)) << path;
            ++read;
        }
    EXPECT_GT(read, 100);
    EXPECT_TRUE(log.Logs("error").empty()) << log.Logs("error")[0];
    EXPECT_TRUE(Resources::EmptyRequiredFolders().empty());
}
}  // namespace
