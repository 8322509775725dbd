/*
 * Checks the bounds on the two stored adventure levels, 1 to 50, from three sides: what a setter
 * stores, what a getter makes of a bad stored number, and when a write reaches the file. Tests
 * plant raw numbers straight into PrefStore to get states the setters would refuse or correct.
 */
#include "core/level_manager.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "platform/app/pref_store.h"
#include "platform/base/json.h"
#include "support/game_fixture.h"

namespace {

using LevelManagerBounds = GameFixture;

TEST_F(LevelManagerBounds, BothLevelsReadOneOnAFreshInstallWithoutStoringIt) {
    EXPECT_EQ(LevelManager::CurrentLevel(), 1);
    EXPECT_EQ(LevelManager::ChoiceLevel(), 1);
    EXPECT_FALSE(PrefStore::HasKey("LevelManager_CurrentLevel"));
    EXPECT_FALSE(PrefStore::HasKey("LevelManager_ChoiceLevel"));
}

TEST_F(LevelManagerBounds, WritesFollowTheirBoundsAndAreStoredAsPlainIntegers) {
    struct Case {
        bool current;  // CurrentLevel, else ChoiceLevel
        int before;
        int written;
        int after;
    };
    // The setters differ above the top: CurrentLevel ignores the write (7 <- 51 stays 7), while
    // ChoiceLevel clamps it (7 <- 51 gives 50). Below the bottom both store 1.
    const std::vector<Case> cases = {
        {true, 7, 8, 8},    {true, 7, 50, 50},  {true, 50, 51, 50}, {true, 7, 51, 7},
        {true, 7, 0, 1},    {true, 7, -3, 1},   {false, 7, 12, 12}, {false, 7, 50, 50},
        {false, 7, 60, 50}, {false, 7, 51, 50}, {false, 7, 0, 1},   {false, 7, -2, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.current ? "CurrentLevel " : "ChoiceLevel ") << c.before << " <- "
                                        << c.written);
        const char* key = c.current ? "LevelManager_CurrentLevel" : "LevelManager_ChoiceLevel";
        PrefStore::SetInt(key, c.before);

        if (c.current)
            LevelManager::SetCurrentLevel(c.written);
        else
            LevelManager::SetChoiceLevel(c.written);

        EXPECT_EQ(c.current ? LevelManager::CurrentLevel() : LevelManager::ChoiceLevel(), c.after);
        // Looks at the raw stored number as well, because the getters clamp too: a wrongly stored
        // 51 would read as 50 and go unnoticed.
        EXPECT_EQ(PrefStore::ToJson()["int"][key], c.after);
    }
}

TEST_F(LevelManagerBounds, AStoredLevelOutsideTheAdventureReadsAsTheNearestLevel) {
    const std::vector<std::pair<int, int>> cases = {{0, 1}, {-5, 1}, {INT32_MIN, 1}, {51, 50}, {999, 50}, {23, 23}};
    for (const auto& [stored, read] : cases) {
        SCOPED_TRACE(testing::Message() << "stored " << stored);
        PrefStore::SetInt("LevelManager_CurrentLevel", stored);
        PrefStore::SetInt("LevelManager_ChoiceLevel", stored);
        EXPECT_EQ(LevelManager::CurrentLevel(), read);
        EXPECT_EQ(LevelManager::ChoiceLevel(), read);
    }
}

TEST_F(LevelManagerBounds, AnIgnoredWriteLeavesAFreshStoreWithoutTheKey) {
    LevelManager::SetCurrentLevel(51);

    EXPECT_FALSE(PrefStore::HasKey("LevelManager_CurrentLevel"));
    EXPECT_EQ(LevelManager::CurrentLevel(), 1);
}

TEST_F(LevelManagerBounds, WritesWaitForTheNextSaveOfTheStore) {
    const std::string path = testing::TempDir() + "level_manager_prefs.json";
    // A file left by an earlier run would bring its levels into the store and spoil the null
    // checks.
    std::remove(path.c_str());
    PrefStore::Open(path);
    // Reads the file itself, past the store's memory. A missing file, unparsable text or an absent
    // key all come back as null.
    auto stored = [&](const char* key) -> Json {
        std::ifstream in(path);
        if (!in) return nullptr;
        // With exceptions turned off, bad text gives a discarded value, which is_object() rejects
        // below.
        Json j = Json::parse(in, nullptr, false);
        return j.is_object() && j["int"].contains(key) ? j["int"][key] : Json();
    };

    LevelManager::SetChoiceLevel(10);
    LevelManager::SetCurrentLevel(12);
    EXPECT_TRUE(PrefStore::Dirty());
    EXPECT_TRUE(stored("LevelManager_ChoiceLevel").is_null());
    EXPECT_TRUE(stored("LevelManager_CurrentLevel").is_null());

    // Only now do both levels appear in the file; until here they existed in memory and the store
    // was merely marked dirty.
    ASSERT_TRUE(PrefStore::Save());
    EXPECT_EQ(stored("LevelManager_ChoiceLevel"), 10);
    EXPECT_EQ(stored("LevelManager_CurrentLevel"), 12);
    std::remove(path.c_str());
}

}  // namespace
