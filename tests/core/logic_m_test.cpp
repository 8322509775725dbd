/*
 * Treats the global flags of Logic and LogicM as one list of pointers to check that they start
 * false, that the two resets together clear them all, and that loading a scene leaves them alone.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/logic.h"
#include "core/logic_m.h"
#include "platform/app/scene_manager.h"
#include "support/game_fixture.h"

namespace {

using LogicFlags = GameFixture;

std::vector<bool*> AllFlags() {
    // The position is the number printed when a reset misses a flag: 0 is Logic's own, 1 to 13 are
    // LogicM's, so "flag 7" is isPaused.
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

TEST_F(LogicFlags, AllStartFalseAndResetPutsEveryOneBack) {
    auto flags = AllFlags();
    // A flag added to the list needs this count raised.
    ASSERT_EQ(flags.size(), 14u);  // Logic's one and LogicM's thirteen
    for (bool* f : flags) EXPECT_FALSE(*f);

    // A new process starts with all of them false; the resets stand for that in tests, so each
    // must cover every flag.
    for (bool* f : flags) *f = true;
    Logic::Reset();
    LogicM::Reset();
    for (size_t i = 0; i < flags.size(); ++i) EXPECT_FALSE(*flags[i]) << "flag " << i;
}

TEST_F(LogicFlags, FlagsSurviveASceneLoad) {
    // The scene builds nothing, so no object in it can touch the flags.
    SceneManager::RegisterScene("CoreTestEmptyScene", [] {});
    LogicM::isLoadingEndless = true;
    Logic::IsEndLess = true;

    SceneManager::LoadScene("CoreTestEmptyScene");
    TickFrames(2);

    EXPECT_EQ(SceneManager::ActiveSceneName(), "CoreTestEmptyScene");
    EXPECT_TRUE(LogicM::isLoadingEndless);
    EXPECT_TRUE(Logic::IsEndLess);
}

}  // namespace
