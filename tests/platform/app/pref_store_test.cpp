/*
 * Pins the behaviour of PrefStore, a static store of typed keys kept as one JSON file: reading and
 * writing, when a save happens, and what becomes of a file that is damaged or cannot be written.
 * Most tests follow one path: put a file in place or set keys, call Open, Save or Import, then
 * compare what the getters return, what lies on disk and what the event log caught. Saves that
 * wait for time to pass need frames, so those tests drive GameLoop::Frame by hand.
 */
#include "platform/app/pref_store.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <random>
#include <sstream>
#include <string>

#include "platform/app/application.h"
#include "platform/app/game_loop.h"
#include "platform/app/save_notice.h"
#include "platform/object/game_object.h"
#include "support/engine_fixture.h"
#include "support/event_capture.h"

namespace {
// Binary mode keeps every byte, which the comparisons of kept files rely on. A file that cannot be
// opened reads as an empty string, so it shows up as a failed comparison or parse.
std::string ReadFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Gives each test a scratch folder for the store's file.
class PrefFiles : public EngineFixture {
protected:
    // The process id and the test's name keep tests that run side by side out of each other's
    // folders. The store is not opened here, because many tests first put a file of their own in
    // its place.
    void SetUp() override {
        EngineFixture::SetUp();
        dir =
            std::filesystem::temp_directory_path() / ("sidestrike-prefs-" + std::to_string(getpid()) + "-" +
                                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        file = dir / "prefs.json";
    }
    // The engine goes down first, so that nothing it may still do to the store meets a folder that
    // is gone.
    void TearDown() override {
        EngineFixture::TearDown();
        std::filesystem::remove_all(dir);
    }
    // Parsing throws on text that is not JSON, so a missing or broken file fails the test that
    // asks.
    Json OnDisk() const { return Json::parse(ReadFile(file)); }
    // Finds the files the store has set aside, by the start of their names. A directory is listed
    // in no fixed order, so the tests look into an entry only after checking that there is exactly
    // one.
    std::vector<std::filesystem::path> Aside() const {
        std::vector<std::filesystem::path> out;
        for (auto& e : std::filesystem::directory_iterator(dir))
            if (e.path().filename().string().rfind("prefs.json.corrupt-", 0) == 0) out.push_back(e.path());
        return out;
    }

    std::filesystem::path dir, file;
};

using PrefStoreTypes = EngineFixture;

// Saves from a destroy hook, the way a manager writes its last state when the game shuts down.
class SavesOnDestroy : public Behaviour {
protected:
    // It only sets the key. The value reaches the disk only if shutdown saves after the objects
    // are destroyed.
    void OnDestroy() override { PrefStore::SetInt("LastWords", 1); }
};
}  // namespace

TEST_F(PrefStoreTypes, AKeyHoldsOneTypeAndOtherTypesReadAsTheirDefaults) {
    PrefStore::SetInt("COIN_KEY", 250);
    PrefStore::SetFloat("LockEndlessMode", 12.5f);
    PrefStore::SetString("Current_Weapon", "Katana");
    struct Case {
        const char* key;
        int asInt;
        float asFloat;
        const char* asString;
    };
    // Each row reads one key through all three getters. Only the getter of the stored type gives
    // the value; the others fall back to 0 or an empty string, and nothing is converted.
    for (Case c : {Case{"COIN_KEY", 250, 0, ""}, Case{"LockEndlessMode", 0, 12.5f, ""},
                   Case{"Current_Weapon", 0, 0, "Katana"}, Case{"Missing", 0, 0, ""}}) {
        EXPECT_EQ(PrefStore::GetInt(c.key), c.asInt) << c.key;
        EXPECT_FLOAT_EQ(PrefStore::GetFloat(c.key), c.asFloat) << c.key;
        EXPECT_EQ(PrefStore::GetString(c.key), c.asString) << c.key;
    }
    EXPECT_EQ(PrefStore::GetInt("Current_Weapon", -1), -1) << "the caller's default wins for a key of another type";
    EXPECT_FLOAT_EQ(PrefStore::GetFloat("COIN_KEY", 3.5f), 3.5f);
    EXPECT_EQ(PrefStore::GetString("COIN_KEY", "none"), "none");
    EXPECT_TRUE(PrefStore::HasKey("COIN_KEY"));
    EXPECT_FALSE(PrefStore::HasKey("Missing"));
}

TEST_F(PrefStoreTypes, WritingAnotherTypeReplacesTheKeyAndDeleteRemovesIt) {
    PrefStore::SetInt("k", 1);
    PrefStore::SetString("k", "one");
    // Storing the string took the int entry away, so a key is never in two sections at once.
    EXPECT_EQ(PrefStore::GetInt("k", 9), 9);
    EXPECT_EQ(PrefStore::GetString("k"), "one");
    EXPECT_EQ(PrefStore::ToJson()["int"].size(), 0u);
    PrefStore::DeleteKey("k");
    EXPECT_FALSE(PrefStore::HasKey("k"));
    EXPECT_EQ(PrefStore::GetString("k", "gone"), "gone");
}

TEST_F(PrefStoreTypes, FindingAStringReadsWhatIsStoredNowAndNothingForOtherTypes) {
    // Null means that no string is stored under the key, whether the key is missing or holds
    // another type.
    EXPECT_EQ(PrefStore::FindString("TutorialMode"), nullptr);
    PrefStore::SetString("TutorialMode", "Enemy01");
    ASSERT_NE(PrefStore::FindString("TutorialMode"), nullptr);
    EXPECT_EQ(*PrefStore::FindString("TutorialMode"), "Enemy01");
    PrefStore::SetString("TutorialMode", "Enemy01Enemy02");
    // The pointer is asked for again after each write. Nothing here promises that one kept from
    // before a change can still be read.
    EXPECT_EQ(*PrefStore::FindString("TutorialMode"), "Enemy01Enemy02");
    PrefStore::SetInt("TutorialMode", 3);
    EXPECT_EQ(PrefStore::FindString("TutorialMode"), nullptr) << "the key now holds an int";
    PrefStore::SetString("TutorialMode", "Enemy03");
    PrefStore::DeleteAll();
    EXPECT_EQ(PrefStore::FindString("TutorialMode"), nullptr);
}

// Callers keep what they read for as long as the version stands: every change must move it on,
// and nothing that leaves the contents as they are may.
TEST_F(PrefStoreTypes, TheVersionMovesOnWithEveryChangeAndOnlyThen) {
    PrefStore::SetString("TutorialMode", "1");
    // Storing the same string again moves the version on although the contents are equal, so a
    // write counts and not a difference. A float that is not a number is refused, and therefore
    // does not count.
    const struct {
        const char* what;
        std::function<void()> act;
        bool changes;
    } steps[] = {
        {"read", [] { (void)PrefStore::GetString("TutorialMode"), (void)PrefStore::FindString("TutorialMode"); },
         false},
        {"save without a file", [] { PrefStore::Save(); }, false},
        {"delete an absent key", [] { PrefStore::DeleteKey("never-set"); }, false},
        {"a float that is no number", [] { PrefStore::SetFloat("f", std::numeric_limits<float>::quiet_NaN()); }, false},
        {"the same string again", [] { PrefStore::SetString("TutorialMode", "1"); }, true},
        {"another type", [] { PrefStore::SetInt("TutorialMode", 3); }, true},
        {"a float", [] { PrefStore::SetFloat("f", 2); }, true},
        {"delete", [] { PrefStore::DeleteKey("f"); }, true},
        {"delete all", [] { PrefStore::DeleteAll(); }, true},
        {"reopen in memory", [] { PrefStore::OpenInMemory(); }, true},
    };
    // The steps share one store and their order matters: "delete" needs the key f that "a float"
    // has just set, or it would be the deletion of an absent key, which changes nothing.
    for (const auto& step : steps) {
        const std::uint64_t before = PrefStore::Version();
        // Only a difference is asked for, so a step may move the version by more than one.
        step.act();
        EXPECT_EQ(PrefStore::Version() != before, step.changes) << step.what;
    }
}

TEST_F(PrefStoreTypes, ReadingDoesNotWriteAndEveryWriteIsLoggedInItsStoredForm) {
    EventCapture log;
    PrefStore::GetInt("SpinNumber", 3);
    PrefStore::HasKey("SpinNumber");
    EXPECT_FALSE(PrefStore::Dirty());
    EXPECT_TRUE(log.Of("pref").empty());

    PrefStore::SetInt("SpinNumber", 4);
    PrefStore::SetString("_timer", "2026-12-23");
    PrefStore::SetInt("SpinNumber", 4);  // the same value again is still a write
    PrefStore::DeleteKey("_timer");
    PrefStore::DeleteKey("never-set");  // nothing to delete: nothing logged
    auto prefs = log.Of("pref");
    // The four are the first 4, the string, the 4 again, and the deletion, which is logged with a
    // null value.
    ASSERT_EQ(prefs.size(), 4u);
    EXPECT_EQ(prefs[0]["key"], "SpinNumber");
    EXPECT_EQ(prefs[0]["value"], 4);
    EXPECT_EQ(prefs[1]["value"], "2026-12-23");
    EXPECT_TRUE(prefs[3]["value"].is_null());
    EXPECT_TRUE(PrefStore::Dirty());
}

TEST_F(PrefFiles, TheFileIsOneObjectWithIntFloatAndStringSections) {
    PrefStore::Open(file.string());
    // Save writes even though nothing was changed since Open, and the sections appear although
    // they are empty.
    PrefStore::Save();
    EXPECT_EQ(OnDisk(), Json::parse(R"({"int":{},"float":{},"string":{}})"));

    PrefStore::SetInt("MAP_LEVEL_KEY", 12);
    PrefStore::SetInt("Negative", -40);
    PrefStore::SetFloat("LockEndlessMode", 0.25f);
    PrefStore::SetString("COIN_KEY", R"({"value":100})");
    PrefStore::SetString("Name", "Ésta \"quoted\"\n");
    ASSERT_TRUE(PrefStore::Save());
    Json j = OnDisk();
    EXPECT_EQ(j.size(), 3u);
    EXPECT_EQ(j["int"], Json::parse(R"({"MAP_LEVEL_KEY":12,"Negative":-40})"));
    // 0.25 is exact in binary, so the stored float and the double parsed from the file can be
    // compared for equality.
    EXPECT_EQ(j["float"]["LockEndlessMode"], 0.25);
    EXPECT_EQ(j["string"]["COIN_KEY"], R"({"value":100})");

    // A new process reads it back exactly.
    ResetEngine();
    PrefStore::Open(file.string());
    EXPECT_EQ(PrefStore::GetInt("MAP_LEVEL_KEY"), 12);
    EXPECT_EQ(PrefStore::GetInt("Negative"), -40);
    EXPECT_FLOAT_EQ(PrefStore::GetFloat("LockEndlessMode"), 0.25f);
    EXPECT_EQ(PrefStore::GetString("COIN_KEY"), R"({"value":100})");
    EXPECT_EQ(PrefStore::GetString("Name"), "Ésta \"quoted\"\n");
    EXPECT_FALSE(PrefStore::Dirty()) << "loading is not a change";
}

TEST_F(PrefFiles, AFileThatDoesNotParseIsMovedAsideAndPlayStartsFromDefaults) {
    // Broken syntax is not the only reason to set a file aside: a list at the top level and a
    // section that is no object count too. So does an empty file, which is not treated like a
    // missing one.
    for (const char* text : {"{\"int\":{\"COIN", "[1,2,3]", "{\"int\":5}", "\x01\x02garbage", ""}) {
        // Each round starts with an empty folder, so that Aside can only find this round's file.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before Open reads the file.
        std::ofstream(file, std::ios::binary) << text;
        EventCapture log;
        PrefStore::Open(file.string());
        auto warnings = log.Logs("warning");
        ASSERT_EQ(warnings.size(), 1u) << "file: " << text;
        EXPECT_NE(warnings[0].find(file.string()), std::string::npos);
        auto aside = Aside();
        ASSERT_EQ(aside.size(), 1u) << "file: " << text;
        EXPECT_EQ(ReadFile(aside[0]), text) << "the bad file is kept for inspection";
        EXPECT_NE(warnings[0].find(aside[0].filename().string()), std::string::npos);
        EXPECT_FALSE(std::filesystem::exists(file));
        EXPECT_FALSE(PrefStore::HasKey("COIN"));

        // One bad file must not cost later progress: the store has to take writes and save them
        // under the original path.
        PrefStore::SetInt("COIN_KEY", 5);
        ASSERT_TRUE(PrefStore::Save());
        EXPECT_EQ(OnDisk()["int"]["COIN_KEY"], 5);
    }
}

TEST_F(PrefFiles, TwoCorruptFilesInTheSameSecondAreBothKept) {
    for (int i = 0; i < 2; ++i) {
        std::ofstream(file, std::ios::binary) << "broken " << i;
        PrefStore::Open(file.string());
    }
    // If the second file were given the first one's name it would replace it, and only one would
    // be left.
    EXPECT_EQ(Aside().size(), 2u);
}

TEST_F(PrefFiles, AFileNestedDeeperThanAStoreIsSetAsideAsUnreadableAndPlayStartsFromDefaults) {
    // Gives a valid JSON list of the asked depth: nested(2) is [[]].
    auto nested = [](int levels) { return std::string(levels, '[') + std::string(levels, ']'); };
    // A value record holding a list is as deep as an entry gets: kept as it stands.
    const std::string record = R"({"int":{"kept":{"value":["a","b"]}},"float":{},"string":{"also":)" + nested(6) + "}}";
    // The outer object and its section add two levels, so nested(6) makes eight in all and is
    // kept, while nested(7) makes nine and is refused. A hundred thousand levels could exhaust the
    // stack of a reader that calls itself once for each.
    const std::string deep = R"({"int":{"COIN_KEY":)" + nested(100000) + R"(},"float":{},"string":{}})";
    const std::string justPast = R"({"int":{"COIN_KEY":)" + nested(7) + R"(},"float":{},"string":{}})";
    // The loop goes over addresses, so the body can tell the one accepted text by its pointer. The
    // trace shows only the size, as the deep text is over 200000 characters long.
    for (const std::string* text : {&record, &deep, &justPast}) {
        SCOPED_TRACE(text->size());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        std::ofstream(file, std::ios::binary) << *text;
        EventCapture log;
        PrefStore::Open(file.string());
        if (text == &record) {
            EXPECT_TRUE(PrefStore::HasKey("kept"));
            EXPECT_TRUE(PrefStore::HasKey("also")) << "eight levels in all are still a store";
            EXPECT_TRUE(Aside().empty());
            continue;
        }
        auto warnings = log.Logs("warning");
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_NE(warnings[0].find("nests deeper than"), std::string::npos) << warnings[0];
        auto aside = Aside();
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(ReadFile(aside[0]), *text) << "the unreadable file is kept for inspection";
        EXPECT_FALSE(std::filesystem::exists(file));
        EXPECT_FALSE(PrefStore::HasKey("COIN_KEY"));
        PrefStore::SetInt("COIN_KEY", 5);
        ASSERT_TRUE(PrefStore::Save());
        EXPECT_EQ(OnDisk()["int"]["COIN_KEY"], 5);
    }
}

TEST_F(PrefFiles, ATopLevelThatIsNotExactlyTheSectionsIsCopiedAsideWithAWarningAndReadAsFarAsItGoes) {
    struct Case {
        const char* text;
        std::vector<std::string> named;  // what the warning must name
        int coins;                       // COIN_KEY read from it
    };
    // In the second row the later of two equal names wins, so COIN_KEY reads 9 and the 1 is gone
    // from the store. That loss is why the file is copied before anything is written over it.
    const Case cases[] = {
        // One flipped byte: the string section's name no longer reads.
        {R"({"int":{"COIN_KEY":70},"float":{},"spring":{"Current_Weapon":"Katana"}})",
         {"unknown member \"spring\"", "no \"string\" section"},
         70},
        {R"({"int":{"COIN_KEY":1},"float":{},"string":{},"int":{"COIN_KEY":9}})", {"section \"int\" twice"}, 9},
        {R"({"int":{"COIN_KEY":3},"string":{}})", {"no \"float\" section"}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        std::ofstream(file, std::ios::binary) << c.text;
        EventCapture log;
        PrefStore::Open(file.string());
        auto warnings = log.Logs("warning");
        ASSERT_EQ(warnings.size(), 1u);
        for (const std::string& n : c.named) EXPECT_NE(warnings[0].find(n), std::string::npos) << warnings[0];
        // Unlike a file that does not parse, this one is copied and not moved, because its
        // readable part is still in use.
        auto aside = Aside();
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_NE(warnings[0].find(aside[0].string()), std::string::npos) << "the warning says where the copy is";
        EXPECT_EQ(ReadFile(aside[0]), c.text) << "kept byte for byte";
        EXPECT_EQ(PrefStore::GetInt("COIN_KEY"), c.coins) << "what can be read is read";
        EXPECT_TRUE(std::filesystem::exists(file)) << "the store itself stays in place";

        PrefStore::SetInt("touched", 1);
        ASSERT_TRUE(PrefStore::Save());
        // The save writes the three sections and nothing else. The member "spring" is dropped, so
        // from here on the copy is the only place that holds its contents.
        EXPECT_EQ(OnDisk().size(), 3u);
        EXPECT_EQ(ReadFile(aside[0]), c.text) << "the next save leaves the copy alone";
        log.Clear();
        PrefStore::Open(file.string());
        EXPECT_TRUE(log.Logs("warning").empty()) << "the saved store is exactly its sections again";
        EXPECT_EQ(Aside().size(), 1u);
    }
}

TEST_F(PrefFiles, ASaveNeverReplacesAPipeOrADeviceInTheStoresPlace) {
    // Opening a pipe for reading normally waits for a writer. There is none here, so the test
    // would hang if Open simply read whatever lies at the path.
    ASSERT_EQ(mkfifo(file.c_str(), 0644), 0);
    EventCapture log;
    PrefStore::Open(file.string());
    EXPECT_EQ(log.Logs("error").size(), 1u) << "not a file: play starts from defaults";
    PrefStore::SetInt("COIN_KEY", 5);
    // Renaming a finished temporary file over the path would succeed and put a plain file where
    // the pipe was. Save has to refuse instead, and leave no temporary file behind.
    EXPECT_FALSE(PrefStore::Save());
    EXPECT_TRUE(std::filesystem::is_fifo(file)) << "the pipe is still there";
    EXPECT_FALSE(std::filesystem::exists(file.string() + ".tmp"));
}

TEST_F(PrefFiles, EveryEntryOfAReadableFileSurvivesTheLoadAndTheNextSave) {
    // Each entry: its section and text in the file, what GetInt / GetFloat / GetString then read
    // (defaults -1, -1, "dflt"), whether a warning names it, and what the next save writes back.
    struct Case {
        const char* section;
        const char* key;
        const char* text;
        int asInt;
        float asFloat;
        const char* asString;
        bool warned;
        const char* saved;
    };
    // An int with a fraction is cut, 5.5 to 5, and a number out of range is held at the nearest
    // limit, so 1000000000000 becomes 2147483647 and 1e300 the largest float. A value of the wrong
    // kind reads as the caller's default but is written back as it stood. A whole number in the
    // float section is in order: it brings no warning and is saved as 2.0.
    const std::vector<Case> cases = {
        {"int", "plain", "7", 7, -1, "dflt", false, "7"},
        {"int", "negative", "-3", -3, -1, "dflt", false, "-3"},
        {"int", "LevelManager_CurrentLevel", "5.5", 5, -1, "dflt", true, "5"},
        {"int", "huge", "1000000000000", 2147483647, -1, "dflt", true, "2147483647"},
        {"int", "hugeNegative", "-1e12", -2147483647 - 1, -1, "dflt", true, "-2147483648"},
        {"int", "beyondInt64", "18446744073709551615", 2147483647, -1, "dflt", true, "2147483647"},
        {"int", "flag", "true", -1, -1, "dflt", true, "true"},
        {"int", "nothing", "null", -1, -1, "dflt", true, "null"},
        {"int", "record", R"({"a":1})", -1, -1, "dflt", true, R"({"a":1})"},
        {"int", "text", R"("two")", -1, -1, "dflt", true, R"("two")"},
        {"float", "f", "2", -1, 2, "dflt", false, "2.0"},
        {"float", "farOff", "1e300", -1, 3.4028235e38f, "dflt", true, "3.4028234663852886e+38"},
        {"float", "fflag", "false", -1, -1, "dflt", true, "false"},
        {"string", "s", R"("x")", -1, -1, "x", false, R"("x")"},
        {"string", "t", "3", -1, -1, "dflt", true, "3"},
    };
    // All rows go into one file, so that each entry has to survive next to the others. The int
    // section is opened here and the last one is closed when the file is written.
    std::string text = R"({"int":{)";
    for (const char* section : {"int", "float", "string"}) {
        // Closes the section before and opens the next one: for float this adds },"float":{ to the
        // text.
        if (std::string(section) != "int") text += std::string(R"(},")") + section + R"(":{)";
        bool first = true;
        for (const Case& c : cases)
            if (std::string(c.section) == section) {
                text += std::string(first ? "" : ",") + "\"" + c.key + "\":" + c.text;
                first = false;
            }
    }
    std::ofstream(file) << text << "}}";
    EventCapture log;
    PrefStore::Open(file.string());
    // Taken before the change and the save, so only what Open reported is counted below.
    auto warnings = log.Logs("warning");
    PrefStore::SetInt("touched", 1);
    ASSERT_TRUE(PrefStore::Save());
    Json disk = OnDisk();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_TRUE(PrefStore::HasKey(c.key));
        EXPECT_EQ(PrefStore::GetInt(c.key, -1), c.asInt);
        EXPECT_FLOAT_EQ(PrefStore::GetFloat(c.key, -1), c.asFloat);
        EXPECT_EQ(PrefStore::GetString(c.key, "dflt"), c.asString);
        int naming = 0;
        // The key is searched for together with its quotation marks, or "f" would also be found
        // inside "fflag". An entry that was altered or not understood must be named by exactly one
        // warning.
        for (const std::string& w : warnings) naming += w.find(std::string("\"") + c.key + "\"") != std::string::npos;
        EXPECT_EQ(naming, c.warned ? 1 : 0);
        EXPECT_EQ(disk[c.section][c.key], Json::parse(c.saved));
    }
    EXPECT_TRUE(Aside().empty()) << "a readable file is not moved aside";
    PrefStore::SetInt("record", 4);
    EXPECT_EQ(PrefStore::ToJson()["int"]["record"], 4) << "a kept entry gives way to a new value";
}

TEST_F(PrefFiles, AFloatThatIsNoFiniteNumberIsNeverSavedAsNull) {
    PrefStore::Open(file.string());
    EventCapture log;
    PrefStore::SetFloat("LockEndlessMode", 12.5f);
    // There is no nearest number to fall back on for this value, so the write is dropped and 12.5
    // stays. The negative infinity below does have one and is stored as the lowest float. Each of
    // the two brings a warning, and neither has a form in JSON, where the library would write
    // null.
    PrefStore::SetFloat("LockEndlessMode", std::numeric_limits<float>::quiet_NaN());
    EXPECT_FLOAT_EQ(PrefStore::GetFloat("LockEndlessMode"), 12.5f);
    PrefStore::SetFloat("Far", -std::numeric_limits<float>::infinity());
    EXPECT_EQ(PrefStore::GetFloat("Far"), std::numeric_limits<float>::lowest());
    EXPECT_EQ(log.Logs("warning").size(), 2u);
    ASSERT_TRUE(PrefStore::Save());
    EXPECT_TRUE(OnDisk()["float"]["Far"].is_number_float());
}

TEST_F(PrefFiles, AChangeIsSavedWithinOneSecondOfPlay) {
    PrefStore::Open(file.string());
    EventCapture log;
    for (int i = 0; i < 30; ++i) GameLoop::Frame(1 / 60.f);
    EXPECT_TRUE(log.Of("prefs_saved").empty()) << "a clean store is not written";

    PrefStore::SetInt("Wincount", 3);
    int frames = 0;
    // The limit of 600 frames ends the loop when no save comes, so the check below fails where the
    // test would otherwise hang.
    while (log.Of("prefs_saved").empty() && frames < 600) {
        GameLoop::Frame(1 / 60.f);
        ++frames;
    }
    EXPECT_LE(frames, 60) << "saved " << frames << " frames after the change";
    EXPECT_EQ(OnDisk()["int"]["Wincount"], 3);
    EXPECT_FALSE(PrefStore::Dirty());
    EXPECT_EQ(log.Of("prefs_saved")[0]["path"], file.string());
}

TEST_F(PrefFiles, ASteadyStreamOfChangesStillSavesWithinOneSecond) {
    PrefStore::Open(file.string());
    EventCapture log;
    // A counter that changes every frame must not keep pushing the save back.
    for (int i = 0; i < 60; ++i) {
        // With a change in every frame, a delay that started afresh at each one would never run
        // out. It has to count from the first change that is not yet saved.
        PrefStore::SetInt("KillEnemies", i);
        GameLoop::Frame(1 / 60.f);
    }
    EXPECT_FALSE(log.Of("prefs_saved").empty());
}

// Quiet writes wait for a save that comes anyway: they start no save of their own, but the next
// save (another change's, the background's, an explicit one) writes them.
TEST_F(PrefFiles, QuietWritesStartNoSaveButTheNextSaveHoldsThem) {
    PrefStore::Open(file.string());
    EventCapture log;
    for (int i = 0; i < 60; ++i) {
        // The effect lasts as long as this object lives. Writes made meanwhile leave the store
        // dirty but start no wait for a save.
        PrefStore::QuietWrites quiet;
        PrefStore::SetInt("KillEnemies", i);
        GameLoop::Frame(1 / 60.f);
    }
    EXPECT_TRUE(log.Of("prefs_saved").empty()) << "a second of quiet writes saved nothing";
    EXPECT_TRUE(PrefStore::Dirty()) << "quit and the background still save them";
    Application::SetPaused(true);
    EXPECT_EQ(log.Of("prefs_saved").size(), 1u);
    EXPECT_EQ(OnDisk()["int"]["KillEnemies"], 59);
    Application::SetPaused(false);

    {
        // The braces end the quiet scope before PlayTimes is set. Inside it that write would be
        // quiet too, and the frames below would save nothing.
        PrefStore::QuietWrites quiet;
        PrefStore::SetInt("KillEnemies", 100);
    }
    PrefStore::SetInt("PlayTimes", 7);  // an ordinary change: its save takes the quiet one along
    for (int i = 0; i < 60; ++i) GameLoop::Frame(1 / 60.f);
    // Two in all: the one made on going to the background and the one the ordinary change started.
    EXPECT_EQ(log.Of("prefs_saved").size(), 2u);
    EXPECT_EQ(OnDisk()["int"]["KillEnemies"], 100);
    EXPECT_FALSE(PrefStore::Dirty());
}

TEST_F(PrefFiles, GoingToTheBackgroundSavesADirtyStoreAtOnce) {
    PrefStore::Open(file.string());
    EventCapture log;
    Application::SetPaused(true);
    EXPECT_TRUE(log.Of("prefs_saved").empty()) << "nothing to save";
    Application::SetPaused(false);
    PrefStore::SetInt("PlayTimes", 7);
    Application::SetPaused(false);  // no change of state: nothing happens
    EXPECT_TRUE(log.Of("prefs_saved").empty());
    // No frame runs in this test, so the save can only come from the change to paused itself,
    // before the call returns.
    Application::SetPaused(true);
    EXPECT_EQ(log.Of("prefs_saved").size(), 1u);
    EXPECT_EQ(OnDisk()["int"]["PlayTimes"], 7);
}

TEST_F(PrefFiles, QuittingSavesADirtyStoreIncludingWritesFromDestroyHooks) {
    PrefStore::Open(file.string());
    GameObject::Create("Manager")->AddComponent<SavesOnDestroy>();
    int token = 0;
    Application::OnApplicationQuit.Subscribe(&token, [] { PrefStore::SetInt("QuitSeen", 1); });
    PrefStore::SetInt("DoubleCoins", 2);
    EventCapture log;
    // The last save has to come after both the quit handlers and the destroy hooks, since each of
    // them sets a key here. A save made earlier would lose QuitSeen or LastWords, and the "quit"
    // line may only follow once it is done.
    GameLoop::Shutdown();
    Application::OnApplicationQuit.Unsubscribe(&token);
    Json j = OnDisk();
    EXPECT_EQ(j["int"]["DoubleCoins"], 2);
    EXPECT_EQ(j["int"]["QuitSeen"], 1);
    EXPECT_EQ(j["int"]["LastWords"], 1) << "objects torn down at shutdown may still write";
    EXPECT_FALSE(PrefStore::Dirty());
    // back() on an empty list is undefined, so the test must stop here if nothing was logged.
    ASSERT_FALSE(log.lines.empty());
    EXPECT_EQ(log.lines.back()["event"], "quit") << "quit is the last event";
}

TEST_F(PrefFiles, AStoreThatCannotBeWrittenReportsItAndStaysDirty) {
    std::filesystem::create_directories(dir / "blocked");
    // A folder in the file's place makes the save fail whatever rights the user has. A file
    // without write permission would not do, as root could still write it.
    PrefStore::Open((dir / "blocked").string());  // a folder where the file should be
    PrefStore::SetInt("x", 1);
    // Capturing starts after Open, so anything Open may log about the folder is not counted with
    // the save's one error.
    EventCapture log;
    EXPECT_FALSE(PrefStore::Save());
    EXPECT_TRUE(PrefStore::Dirty());
    EXPECT_EQ(log.Logs("error").size(), 1u);
    EXPECT_TRUE(std::filesystem::is_directory(dir / "blocked")) << "a folder is never moved aside as corrupt";
}

TEST_F(PrefFiles, AFailingSaveIsToldOnceRetriedQuietlyAndShownUntilASaveSucceeds) {
    std::filesystem::create_directories(dir / "blocked");
    PrefStore::Open((dir / "blocked").string());
    EventCapture log;
    PrefStore::SetInt("LevelManager_CurrentLevel", 9);
    for (int i = 0; i < 5 * 60; ++i) GameLoop::Frame(1 / 60.f);  // five seconds of retries
    // Five seconds are 300 frames with repeated attempts, yet the log gets a single line.
    // LastSaveFailed and the notice carry the state from then on.
    EXPECT_EQ(log.Logs("error").size(), 1u);
    EXPECT_TRUE(PrefStore::LastSaveFailed());
    EXPECT_TRUE(SaveNotice::Shown());
    EXPECT_TRUE(PrefStore::Dirty());

    std::filesystem::remove(dir / "blocked");  // the player frees the place
    // The next attempt must come within 60 frames, with no new change to prompt it.
    for (int i = 0; i < 60 && PrefStore::Dirty(); ++i) GameLoop::Frame(1 / 60.f);
    EXPECT_FALSE(PrefStore::Dirty());
    EXPECT_FALSE(PrefStore::LastSaveFailed());
    // The notice gets one more frame to take in that the save succeeded before it is checked.
    GameLoop::Frame(1 / 60.f);
    EXPECT_FALSE(SaveNotice::Shown());
    EXPECT_EQ(Json::parse(ReadFile(dir / "blocked"))["int"]["LevelManager_CurrentLevel"], 9);
    // The count is the same as before, so neither the later attempts nor the success added an
    // error.
    EXPECT_EQ(log.Logs("error").size(), 1u);
}

TEST_F(PrefFiles, ASymlinkedStoreIsWrittenThroughToItsTarget) {
    for (bool targetExists : {true, false}) {
        SCOPED_TRACE(targetExists ? "target exists" : "dangling link");
        std::filesystem::path real = dir / "real" / "store.json";
        std::filesystem::remove_all(dir / "real");
        std::filesystem::create_directories(real.parent_path());
        if (targetExists) std::ofstream(real) << R"({"int":{"Wincount":2}})";
        // Removes the link left by the round before and not what it points to. Nothing may be at
        // this path when the new link is made.
        std::filesystem::remove(file);
        // The link's target is relative, so it is resolved from the folder the link lies in and
        // not from the working directory. In the second round the target does not exist, and the
        // save has to create it there.
        std::filesystem::create_symlink(std::filesystem::path("real") / "store.json", file);
        PrefStore::Open(file.string());
        EXPECT_EQ(PrefStore::GetInt("Wincount"), targetExists ? 2 : 0);
        PrefStore::SetInt("PlayTimes", 4);
        ASSERT_TRUE(PrefStore::Save());
        // symlink_status looks at the link itself. A rename onto the link's own path would have
        // put a plain file in its place and left the target as it was.
        EXPECT_TRUE(std::filesystem::is_symlink(std::filesystem::symlink_status(file))) << "the link stays a link";
        EXPECT_EQ(Json::parse(ReadFile(real))["int"]["PlayTimes"], 4);
    }
}

TEST_F(PrefFiles, TheDefaultFileIsInTheUsersDataFolder) {
    const char* old = std::getenv("XDG_DATA_HOME");
    // The value is copied at once, because setenv may make the text behind getenv's pointer
    // invalid. Afterwards the pointer is only tested for null.
    std::string saved = old ? old : "";
    setenv("XDG_DATA_HOME", dir.c_str(), 1);
    EXPECT_EQ(PrefStore::DefaultPath(), (dir / "Sidestrike" / "prefs.json").string());
    // The environment belongs to the whole process, so it is put back for later tests. A variable
    // that was not set is removed, which is not the same as setting it to an empty string.
    if (old)
        setenv("XDG_DATA_HOME", saved.c_str(), 1);
    else
        unsetenv("XDG_DATA_HOME");
}

// A process killed at any moment of a save leaves a store that parses and holds either the value
// from before the save or the one being saved.
TEST_F(PrefFiles, AKilledWriterAlwaysLeavesTheOldOrTheNewStore) {
    const std::string big(200000, 'x');  // makes each write long enough to be interrupted
    // The payload begins with its generation, so a file that pairs one save's number with another
    // save's text is caught, as is one cut short.
    auto payload = [&](int v) { return std::to_string(v) + big; };
    PrefStore::Open(file.string());
    PrefStore::SetInt("Generation", 1);
    PrefStore::SetString("Payload", payload(1));
    ASSERT_TRUE(PrefStore::Save());

    // A fixed seed repeats the same delays in each run, though where a kill lands in a save still
    // depends on scheduling.
    std::mt19937 rng(20261223);
    std::uniform_int_distribution<int> delayUs(0, 4000);
    // Indexed by the generation found after each kill; index 0 stays unused.
    int seen[3] = {0, 0, 0};
    constexpr int Rounds = 150;
    for (int round = 0; round < Rounds; ++round) {
        // Through this pipe the child tells that its first save is done.
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(ready[0]);
            PrefStore::Open(file.string());
            for (int i = 0; i < 100000; ++i) {
                // The two generations alternate, so at any moment the file's old content and the
                // one being written differ, and the parent knows the only two answers allowed.
                int v = 1 + (i % 2 == 0 ? 1 : 0);  // 2, 1, 2, 1, ...
                PrefStore::SetInt("Generation", v);
                PrefStore::SetString("Payload", payload(v));
                PrefStore::Save();
                if (i == 0) {
                    char c = 1;
                    (void)!write(ready[1], &c, 1);
                }
            }
            // The child must not return into the test and run the rest of the suite a second time.
            // _exit also skips the exit handlers it inherited from the parent.
            _exit(0);
        }
        // The parent has to give up its own writing end. If the child died before writing, the
        // read below would otherwise wait for ever instead of meeting the end of the pipe.
        close(ready[1]);
        char c;
        (void)!read(ready[0], &c, 1);  // one save done: the kill lands among later ones
        close(ready[0]);
        usleep(static_cast<useconds_t>(delayUs(rng)));
        // SIGKILL cannot be caught, so the child gets no chance to finish or tidy up a save.
        kill(child, SIGKILL);
        int status = 0;
        // Waits until the child is really gone, so that nothing writes to the file while it is
        // read, and no dead processes pile up over the rounds.
        waitpid(child, &status, 0);

        // With exceptions turned off a failed parse gives a discarded value, so the failure can
        // name its round.
        Json j = Json::parse(ReadFile(file), nullptr, false);
        ASSERT_FALSE(j.is_discarded()) << "round " << round << ": the store does not parse";
        int v = j["int"].value("Generation", 0);
        ASSERT_TRUE(v == 1 || v == 2) << "round " << round << ": generation " << v;
        ASSERT_EQ(j["string"].value("Payload", ""), payload(v)) << "round " << round << ": half of a save";
        ++seen[v];
    }
    RecordProperty("old_or_new", std::to_string(seen[1]) + "/" + std::to_string(seen[2]));
    EXPECT_EQ(seen[1] + seen[2], Rounds);
}

TEST_F(PrefFiles, AnImportedSaveReplacesTheStoreAndIsWrittenAsTheFileItCameFrom) {
    PrefStore::Open(file.string());
    PrefStore::SetInt("MAP_LEVEL_KEY", 3);
    PrefStore::SetString("Left", "behind");
    ASSERT_TRUE(PrefStore::Save());
    // Another device's store, with an entry Open keeps as it stands.
    const std::string other =
        R"({"int":{"MAP_LEVEL_KEY":40,"Odd":true},"float":{"LockEndlessMode":0.5},"string":{"COIN_KEY":"{\"value\":900}"}})";
    std::string why;
    ASSERT_TRUE(PrefStore::Import(other, why)) << why;
    EXPECT_EQ(PrefStore::GetInt("MAP_LEVEL_KEY"), 40);
    // Import replaces the whole store and does not merge: a key the other store lacks is gone.
    EXPECT_FALSE(PrefStore::HasKey("Left"));
    EXPECT_EQ(PrefStore::GetString("COIN_KEY"), R"({"value":900})");
    // No Save is called here: Import has written the file itself. The entry Odd, a true among the
    // ints, is in it unchanged.
    EXPECT_EQ(OnDisk(), Json::parse(other));
    EXPECT_FALSE(PrefStore::Dirty());
    ResetEngine();
    PrefStore::Open(file.string());
    EXPECT_EQ(PrefStore::ToJson(), Json::parse(other));
}

TEST_F(PrefFiles, AnImportOpenWouldSetAsideOrThatIsNotExactlyAStoreIsRefusedAndNothingIsLost) {
    PrefStore::Open(file.string());
    PrefStore::SetInt("MAP_LEVEL_KEY", 7);
    ASSERT_TRUE(PrefStore::Save());
    // The exact bytes are kept, so that even a rewrite with equal contents but another layout
    // would show up below.
    const std::string before = ReadFile(file);
    const std::string deep = std::string(20, '[') + std::string(20, ']');
    struct Case {
        std::string text;
        const char* reason;
    };
    // Import is stricter than Open. A file with a missing or unknown section is read by Open as
    // far as it goes, with a warning; here it is refused, because accepting it would replace a
    // good store with part of another.
    for (const Case& c : {Case{R"({"int":{"MAP_LEVEL_KEY":)", "does not parse"}, Case{"[1,2]", "does not parse"},
                          Case{"", "does not parse"}, Case{R"({"int":{"a":)" + deep + "}}", "nests deeper"},
                          Case{R"({"int":{},"float":{}})", "not exactly the sections"},
                          Case{R"({"int":{},"float":{},"string":{},"extra":1})", "the unknown member"}}) {
        std::string why;
        EXPECT_FALSE(PrefStore::Import(c.text, why)) << c.text;
        EXPECT_NE(why.find(c.reason), std::string::npos) << why;
        EXPECT_EQ(PrefStore::GetInt("MAP_LEVEL_KEY"), 7);
        EXPECT_FALSE(PrefStore::Dirty());
        EXPECT_EQ(ReadFile(file), before);
        // The refused text never was the store's file, so there is nothing to set aside.
        EXPECT_TRUE(Aside().empty());
    }
}
