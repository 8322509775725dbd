/*
 * Checks how a LogicM loading flag becomes a scene load, with and without a curtain on screen.
 * LoadFlaggedScene acts on the flags that are set, while LoadThroughCurtain sets one flag and
 * waits for the curtain to close if there is one. The tests read both the requested targets and
 * the active scene, since a request comes some frames before the scene changes.
 */
#include "ui/menu/loading_eventss.h"

#include "core/game_info.h"
#include "core/logic.h"
#include "core/logic_m.h"
#include "platform/animation/animator.h"
#include "platform/ui/button.h"
#include "scenes/loading_curtain.h"
#include "support/menu_fixture.h"

using Curtain = MenuFixture;

TEST_F(Curtain, TheLoadingCheckActsOnEverySetFlagInItsOrder) {
    Returning();
    struct Flag {
        bool* flag;
        const char* scene;
    };
    // Listed in the order in which the flags are checked. The expected list at the end of the test
    // repeats that order, so the two have to change together.
    const Flag flags[] = {{&LogicM::isLoadingAdventure, "GamePlay"}, {&LogicM::isLoadingEndless, "Endless"},
                          {&LogicM::isLoadingUpgrade, "Shop"},       {&LogicM::isLoadingHome, "MainMenu"},
                          {&LogicM::isLoadingUpgradeMain, "Shop"},   {&LogicM::isLoadingHomeShop, "MainMenu"}};
    // Each flag alone loads its scene.
    for (const Flag& f : flags) {
        events.Clear();
        // Clears the flag of the row before, which would otherwise load its scene again.
        LogicM::Reset();
        *f.flag = true;
        LoadingEventss::LoadFlaggedScene();
        TickFrames(3);
        EXPECT_EQ(CurtainTargets(), std::vector<std::string>{f.scene}) << f.scene;
        EXPECT_EQ(SceneManager::ActiveSceneName(), f.scene);
    }
    // All of them: each is acted on, in the table's order.
    events.Clear();
    LogicM::Reset();
    for (const Flag& f : flags) *f.flag = true;
    LoadingEventss::LoadFlaggedScene();
    // Read without ticking a frame: the requests are recorded during the call, before any scene
    // has changed.
    EXPECT_EQ(CurtainTargets(),
              (std::vector<std::string>{"GamePlay", "Endless", "Shop", "MainMenu", "Shop", "MainMenu"}));
}

TEST_F(Curtain, TheAdventureAndEndlessLoadsSetTheModeBeforeTheirScene) {
    // Both values start opposite to what the adventure load must set.
    Logic::IsEndLess = true;
    GameInfo::IsNew.SetValue(false);
    MainMenuUI::AdventureLoading();
    EXPECT_FALSE(Logic::IsEndLess);
    EXPECT_TRUE(GameInfo::IsNew.Value());
    EXPECT_NE(SceneManager::ActiveSceneName(), "GamePlay") << "loads in the background";
    TickFrames(2);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "GamePlay");

    GameInfo::EndlessWave.SetValue(4);
    MainMenuUI::EndlessLoading();
    EXPECT_TRUE(Logic::IsEndLess);
    EXPECT_EQ(GameInfo::EndlessWave.Value(), 0);
}

TEST_F(Curtain, LoadingThroughTheCurtainWaitsUntilItCoversTheScreen) {
    SceneManager::RegisterScene("CurtainTest", [] { BuildLoadingCurtain(false); });
    SceneManager::LoadScene("CurtainTest");
    TickFrames(2);
    ASSERT_TRUE(LoadingEventss::Instance);
    events.Clear();
    // The flag is passed while false and reads true right after the call, but the scene is not
    // requested until the close animation is over: nothing after 5 frames, "Shop" after another
    // half second.
    LoadingEventss::LoadThroughCurtain(LogicM::isLoadingUpgradeMain);
    EXPECT_TRUE(LogicM::isLoadingUpgradeMain);
    TickFrames(5);
    EXPECT_TRUE(CurtainTargets().empty()) << "still closing";
    EXPECT_TRUE(LoadingEventss::Instance->animator->IsInState("Close"));
    TickSeconds(0.5f);
    EXPECT_EQ(CurtainTargets(), std::vector<std::string>{"Shop"});
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Shop");
}

TEST_F(Curtain, WithoutACurtainTheSceneLoadsAtOnce) {
    Returning();
    ASSERT_FALSE(LoadingEventss::Instance);
    LoadingEventss::LoadThroughCurtain(LogicM::isLoadingHome);
    TickFrames(1);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "MainMenu");
}

TEST_F(Curtain, TheShopLeadsBackToTheMenuThroughItsCurtain) {
    Returning();
    LogicM::isLoadingUpgrade = true;  // left set by the menu; the shop clears it on its first frame
    SceneManager::LoadScene("Shop");
    TickFrames(2);
    EXPECT_FALSE(LogicM::isLoadingUpgrade);
    Button* home = GameObject::Find("backButton")->GetComponent<Button>();
    TickSeconds(0.5f);  // the curtain draws back first
    home->Press();
    TickSeconds(0.6f);
    // The direct LoadScene of the shop adds no entry here, so the home button's request stands
    // alone.
    EXPECT_EQ(CurtainTargets(), std::vector<std::string>{"MainMenu"});
    EXPECT_EQ(SceneManager::ActiveSceneName(), "MainMenu");
}
