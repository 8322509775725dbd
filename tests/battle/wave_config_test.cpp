/*
 * Writes small JSON records into a scratch asset folder, loads them through Resources and checks
 * which are accepted. A refused record must yield no value and exactly one logged error naming
 * both the file and the offending field; an accepted one must log no error. Wave, weapon and sound
 * records share one table, and the start of a row's path decides which type is loaded.
 */
#include "battle/wave_config.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/app/resources.h"
#include "platform/audio/sound_recipe.h"
#include "shop/weapon_info.h"
#include "support/event_capture.h"
#include "support/game_fixture.h"

namespace {
// Authored records on a scratch asset folder.
class AuthoredRanges : public GameFixture {
protected:
    // The old root is remembered before it is replaced. mkdtemp writes the unique name into its
    // argument, which is why the template is a local array, and the subfolders are made up front
    // because a file stream does not create them.
    void SetUp() override {
        GameFixture::SetUp();
        saved_ = Resources::Root();
        char tmpl[] = "/tmp/asset_ranges_XXXXXX";
        root_ = mkdtemp(tmpl);
        for (const char* d : {"Waves", "Weapons", "Sounds"}) std::filesystem::create_directories(root_ / d);
        Resources::SetRoot(root_.string());
    }
    // The root goes back before the folder disappears, and the error code overload keeps a failed
    // removal from throwing during teardown.
    void TearDown() override {
        Resources::SetRoot(saved_);
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
        GameFixture::TearDown();
    }
    // Takes the path without its extension, as Resources::Load does. The temporary stream closes
    // at the end of the statement, so the text is on disk before the load, and a later row
    // replaces the file of an earlier one.
    void Write(const std::string& path, const std::string& text) { std::ofstream(root_ / (path + ".json")) << text; }

    std::filesystem::path root_;
    std::string saved_;
};

TEST_F(AuthoredRanges, RecordsThatCannotPlayAreRefusedAtLoadNamingTheFileAndTheField) {
    struct Case {
        const char* path;
        const char* text;
        const char* field;  // named in the one error; nullptr: the record loads
    };
    // Accepted rows sit beside refused ones to mark the limits: a wave with zero enemy01 and Max 1
    // loads, while Max 0 does not. When a minimum of 3 exceeds a maximum of 1, the error names the
    // minimum.
    const std::vector<Case> cases = {
        {"Waves/Wave01", R"({"enemy01Min":2,"enemy01Max":4,"Max":3,"distanceBetweenEnemies":14})", nullptr},
        {"Waves/Wave01", R"({"enemy01Min":0,"enemy01Max":0,"Max":1})", nullptr},
        {"Waves/Wave01", R"({"enemy01Max":2000000000})", "enemy01Max"},
        {"Waves/Wave01", R"({"enemy02Min":-1})", "enemy02Min"},
        {"Waves/Wave01", R"({"enemy03Min":3,"enemy03Max":1})", "enemy03Min"},
        {"Waves/Wave01", R"({"Max":1000000000})", "Max"},
        {"Waves/Wave01", R"({"Max":0})", "Max"},
        {"Waves/Wave01", R"({"distanceBetweenEnemies":1e30})", "distanceBetweenEnemies"},
        {"Waves/Wave01", "[]", "not an object"},
        {"Waves/Wave01", "null", "not an object"},
        {"Weapons/0", R"({"ID":"0","Range":1.5})", nullptr},
        {"Weapons/0", R"({"ID":"0","Range":-10})", "Range"},
        {"Weapons/0", R"({"ID":"0","Animations":{"Attacks":[{"Distance":1e9}]}})", "Distance"},
        {"Sounds/hit", R"({"layers":[{"wave":"sine","frequency":440,"duration":0.3}]})", nullptr},
        {"Sounds/hit", R"({"layers":[{"wave":"sine","frequency":440,"duration":1e6}]})", "duration"},
        {"Sounds/hit", R"({"layers":[{"wave":"sine","envelope":{"release":1e4}}]})", "release"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Write(c.path, c.text);
        // The capture is created anew for every row, so errors from earlier rows are not counted.
        EventCapture log;
        bool loaded = false;
        // Searching backwards from position 0 can match only at the very start, which makes this a
        // prefix test.
        if (std::string(c.path).rfind("Waves/", 0) == 0) loaded = Resources::Load<WaveConfig>(c.path).has_value();
        if (std::string(c.path).rfind("Weapons/", 0) == 0) loaded = Resources::Load<WeaponInfo>(c.path).has_value();
        if (std::string(c.path).rfind("Sounds/", 0) == 0) loaded = Resources::Load<SoundRecipe>(c.path).has_value();
        auto errors = log.Logs("error");
        EXPECT_EQ(loaded, c.field == nullptr);
        if (c.field) {
            // This has to be an ASSERT because the next lines index the first error.
            ASSERT_EQ(errors.size(), 1u);
            EXPECT_NE(errors[0].find(std::string(c.path) + ".json"), std::string::npos) << errors[0];
            EXPECT_NE(errors[0].find(c.field), std::string::npos) << errors[0];
        } else {
            // The message is evaluated only when the check fails, and then the list has a first
            // element to print.
            EXPECT_TRUE(errors.empty()) << errors[0];
        }
    }
}
}  // namespace
