/*
 * Checks that a group of global boolean flags starts out false, never reaches the preference store
 * and keeps its values across a scene load. AllFlags gathers pointers to the flags, so the tests
 * can read and set the real globals in a loop.
 */
#include <gtest/gtest.h>

#include <vector>

#include "support/engine_fixture.h"
#include "core/logic.h"
#include "core/logic_m.h"
#include "platform/app/pref_store.h"
#include "platform/app/scene_manager.h"

namespace {

using LogicFlags = EngineFixture;

// A new flag takes part in these checks only once it is added here, and the expected count of 14
// must rise with it.
std::vector<bool*> AllFlags() {
    return {&Logic::IsEndLess,
            &LogicM::isLoadingAdventure,
            &LogicM::isLoadingEndless,
            &LogicM::isLoadingUpgrade,
            &LogicM::isLoadingUpgradeMain,
            &LogicM::isLoadingHome,
            &LogicM::isLoadingHomeShop,
            &LogicM::isPaused,
            &LogicM::isDoubleCoinsWin,
            &LogicM::isDoubleCoinsLose,
            &LogicM::isDoubleCoinsEndless,
            &LogicM::isFreeCoins,
            &LogicM::isRevive,
            &LogicM::isRewardCoins};
}

TEST_F(LogicFlags, AllStartFalseAndAreNeverStored) {
    auto flags = AllFlags();
    ASSERT_EQ(flags.size(), 14u);  // Logic's one and LogicM's thirteen
    for (bool* f : flags) EXPECT_FALSE(*f);

    for (bool* f : flags) *f = true;
    // All flags are true by now, so a flag that wrote itself to the store would leave an entry in
    // one of these two maps.
    EXPECT_TRUE(PrefStore::ToJson()["int"].empty());
    EXPECT_TRUE(PrefStore::ToJson()["string"].empty());
}

TEST_F(LogicFlags, FlagsSurviveASceneLoad) {
    SceneManager::RegisterScene("CoreTestEmptyScene", [] {});
    LogicM::isLoadingEndless = true;
    Logic::IsEndLess = true;

    SceneManager::LoadScene("CoreTestEmptyScene");
    // Gives the load time to finish. The check of the active scene's name below confirms that the
    // switch really took place.
    TickFrames(2);

    EXPECT_EQ(SceneManager::ActiveSceneName(), "CoreTestEmptyScene");
    EXPECT_TRUE(LogicM::isLoadingEndless);
    EXPECT_TRUE(Logic::IsEndLess);
}

}  // namespace
