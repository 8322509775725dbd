/*
 * Opens the shop scene with a chosen number of coins, drives it by taps and frames, and reads back
 * what a player or the rest of the game would notice: visible pages, the preview's animation, the
 * coin count, log lines and the active scene. Records and static flags that a case depends on are
 * set before OpenShop, so that the opening itself meets them. Cases clear the event capture just
 * before the action they measure, which keeps lines logged during opening out of their counts.
 */
#include "shop/shop_scene_controller.h"

#include "core/logic_m.h"
#include "platform/animation/animation_state.h"
#include "platform/animation/animator.h"
#include "platform/animation/skeleton_graphic.h"
#include "platform/services/local_ads.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "shop/buy_yes_no_dialog.h"
#include "shop/card_scroller.h"
#include "shop/player_shop.h"
#include "shop/select_skill_dialog.h"
#include "shop/skin_manager.h"
#include "shop/tab_shop_controller.h"
#include "shop/weapon_manager.h"
#include "support/shop_fixture.h"
#include "ui/hud/stage_number.h"

namespace {
class ShopScene : public ShopFixture {
protected:
    static TabShopController& Tabs() { return *FindObjectOfType<TabShopController>(); }
    // Reads the page's own active flag, and a page that cannot be found counts as hidden.
    static bool Shown(const std::string& page) {
        GameObject* go = GameObject::Find("ShopCanvas/" + page);
        return go && go->activeSelf();
    }
    // Names the animation on track 0 of the preview. A missing skeleton, state or track entry
    // gives "(none)", so a broken preview fails a comparison instead of crashing the test.
    static std::string Idle() {
        auto* ske = Get<SkeletonGraphic>("playerShop");
        TrackEntry* e = ske && ske->state() ? ske->state()->GetCurrent(0) : nullptr;
        return e ? e->name() : "(none)";
    }
};
}  // namespace

TEST_F(ShopScene, TheWeaponPageShowsFirstAndEachTabKeyShowsItsPageAlone) {
    OpenShop(0);
    EXPECT_TRUE(Shown("weaponTab"));
    EXPECT_FALSE(Shown("skinTab"));
    EXPECT_FALSE(Shown("skillTab"));
    const std::vector<std::pair<std::string, std::string>> steps = {
        {"skillTabButton", "skillTab"}, {"skinTabButton", "skinTab"}, {"weaponTabButton", "weaponTab"}};
    for (const auto& [key, page] : steps) {
        events.Clear();
        Tap(key);
        for (const char* p : {"weaponTab", "skinTab", "skillTab"}) EXPECT_EQ(Shown(p), page == p) << key << " " << p;
        // The lit button objects and the pages are parallel lists: index i in one belongs to index
        // i in the other.
        for (size_t i = 0; i < 3; ++i)
            EXPECT_EQ(Tabs().activeButtonObjects[i]->activeSelf(), Tabs().tabs[i]->activeSelf()) << "lit with its page";
        // Asserted before element 0 is read; the index in the expected line is the one the tap has
        // just set.
        ASSERT_EQ(events.Logs("info").size(), 1u);
        EXPECT_EQ(events.Logs("info")[0], "OnClicked: " + std::to_string(Tabs().currentIndex));
    }
}

TEST_F(ShopScene, AFourthTabIndexDoesNothing) {
    OpenShop(0);
    Tap("skinTabButton");
    events.Clear();
    // Called directly because index 3 is one past the three tabs and no key sends it. The skin
    // tab, index 1, was chosen first so that a fall back to index 0 would show.
    Tabs().OnClick(3);
    EXPECT_EQ(Tabs().currentIndex, 1);
    EXPECT_TRUE(Shown("skinTab"));
    EXPECT_TRUE(events.Logs("info").empty());
}

TEST_F(ShopScene, OpeningTheShopClearsTheSceneLoadingFlags) {
    // Raised before opening, so finding them false afterwards can only be the opening's work.
    LogicM::isLoadingUpgradeMain = true;
    LogicM::isLoadingHome = true;
    LogicM::isLoadingHomeShop = true;
    OpenShop(0);
    EXPECT_FALSE(LogicM::isLoadingUpgradeMain);
    EXPECT_FALSE(LogicM::isLoadingHome);
    EXPECT_FALSE(LogicM::isLoadingHomeShop);
}

TEST_F(ShopScene, BackWithoutACurtainAsksForTheMainMenuAtOnce) {
    OpenShop(0);
    ShopSceneController::Instance->LoadingAnimator = nullptr;
    events.Clear();
    Tap("backButton");
    Frames(2);
    EXPECT_FALSE(LogicM::isLoadingHomeShop);
    // Either outcome proves the request was made: with the scene registered it becomes the active
    // one, without it the single error names it.
    if (SceneManager::HasScene("MainMenu"))
        EXPECT_EQ(SceneManager::ActiveSceneName(), "MainMenu");
    else
        EXPECT_EQ(events.Logs("error"), (std::vector<std::string>{"SceneManager: no scene named \"MainMenu\""}));
}

TEST_F(ShopScene, BackWithACurtainSetsTheHomeShopFlagAndClosesTheCurtain) {
    OpenShop(0);
    // A bare curtain with two states and one trigger. Nothing on it loads a scene, so the scene
    // staying "Shop" shows that the controller leaves the loading to the curtain.
    auto* curtain = GameObject::Create("Loading")->AddComponent<Animator>();
    curtain->AddState("Open");
    curtain->AddState("Close");
    curtain->AddTrigger("On");
    curtain->AddTransition("Open", "Close").WhenTrigger("On");
    ShopSceneController::Instance->LoadingAnimator = curtain;
    Frames(1);
    Tap("backButton");
    Frames(1);
    EXPECT_TRUE(LogicM::isLoadingHomeShop);
    EXPECT_TRUE(curtain->IsInState("Close"));
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Shop") << "the curtain's event does the loading";
}

TEST_F(ShopScene, AWatchedVideoPaysAThousandCoinsAndASkippedOneNothing) {
    OpenShop(250);
    AdsLoaded();
    // The skipped run goes first: it must leave 250 coins and the waiting flag up, and the second
    // tap then starts from that state.
    LocalAds::SetHeadlessOutcome(LocalAds::Outcome::Skipped);
    Tap("rewardCoinsButton");
    TickSeconds(1);
    EXPECT_EQ(GameInfo::COIN.Value(), 250);
    EXPECT_TRUE(LogicM::isRewardCoins) << "still waiting for a video watched to the end";

    LocalAds::SetHeadlessOutcome(LocalAds::Outcome::Finished);
    events.Clear();
    Tap("rewardCoinsButton");
    TickSeconds(1);
    EXPECT_EQ(GameInfo::COIN.Value(), 1250);
    EXPECT_FALSE(LogicM::isRewardCoins);
    auto logs = events.Logs("info");
    // Counted over both runs' aftermath: 250 + 1000 = 1250 with one log line, so the earlier
    // skipped video is not paid late.
    EXPECT_EQ(std::count(logs.begin(), logs.end(), "1000 coins Added"), 1);
    EXPECT_EQ(TextOf("coinValueText"), "1,250");
}

TEST_F(ShopScene, ThePreviewIdlesWithTheEquippedWeaponAndChangesAtOnce) {
    // Gives Spear an idle of its own, "pose", so that a change of weapon can be told from the
    // animation name alone.
    Json spearIdle = Weapon("Spear", 2.5f, 2);
    spearIdle["Price"] = 900;
    spearIdle["Animations"]["Idle"] = "pose";
    Write("Weapons/2_Spear", spearIdle);
    OpenShop(0);
    EXPECT_EQ(Idle(), "T/idle");
    auto* ske = Get<SkeletonGraphic>("playerShop");
    EXPECT_TRUE(ske->state()->GetCurrent(0)->loop);
    // An owned weapon is equipped by the tap on its card; a locked one would open the confirmation
    // instead.
    WeaponManager::Instance()->UnlockWeapon(*WeaponManager::Instance()->GetWeaponByID("Spear"));
    Tap("WeaponCard_Spear");
    EXPECT_EQ(Idle(), "pose");
    EXPECT_EQ(ske->skeleton()->skinName(), "default");
    SkinManager& skins = *SkinManager::Instance();
    // No frame runs between this change and the check, so the preview has to follow the change
    // itself and not a later update.
    skins.SetCurrentSkin(skins.GetSkinInfoBySkinName("Red"));
    EXPECT_EQ(ske->skeleton()->skinName(), "red");
}

TEST_F(ShopScene, TheStagePanelNamesTheChosenLevelAndOnlyItsCloseKeyActs) {
    LevelManager::SetChoiceLevel(7);
    // The upper bounds are exclusive: the first kind gives 3 to 4 and the second 1 to 2, together
    // 4 to 6 enemies, and "Max" 4 gives the four waves.
    Write("Waves/Wave07", Json{{"enemy01Min", 3}, {"enemy01Max", 5}, {"enemy02Min", 1}, {"enemy02Max", 3}, {"Max", 4}});
    OpenShop(0);
    Tap("skillTabButton");
    Frames(1);
    EXPECT_EQ(GameObject::Find("StageCanvas/selectSkillDialog"), nullptr) << "hidden until the stage key";
    Tap("stageButton");
    // Find gave null while the panel was hidden, so the pointer is kept from here on for the
    // checks made after it closes.
    GameObject* panel = GameObject::Find("StageCanvas/selectSkillDialog");
    ASSERT_NE(panel, nullptr);
    auto* dialog = panel->GetComponent<SelectSkillDialog>();
    EXPECT_EQ(dialog->descriptionText->text, "4 waves of 4 to 6 enemies") << "read from the level's wave record";
    ASSERT_TRUE(dialog->stageNumber);
    // Level 7 is drawn as two digits, with a leading zero.
    EXPECT_EQ(dialog->stageNumber->numberOne->sprite, "digit_0");
    EXPECT_EQ(dialog->stageNumber->numberTwo->sprite, "digit_7");
    Tap("selectSkillDialog/playButton");
    EXPECT_TRUE(panel->activeSelf()) << "play starts nothing";
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Shop");
    EXPECT_EQ(SelectSkillDialog::StageDescription(10), "A boss duel: enter each arrow row before its bar runs out");
    // A modal panel: its shade covers the whole screen, the tab keys and the back key included,
    // and a tap on one of them reaches nothing under it.
    const Vector2 backAt = Get<RectTransform>("backButton")->screenCenter();
    for (const char* key : {"weaponTabButton", "backButton", "rewardCoinsButton"}) {
        // The topmost hit at each key's centre must be the panel, which is what keeps the keys
        // below from being pressed.
        auto hit = UiSystem::Raycast(Get<RectTransform>(key)->screenCenter());
        ASSERT_NE(hit, nullptr);
        EXPECT_EQ(hit->gameObject()->name(), "selectSkillDialog") << key << " lies under the shade";
    }
    Input::PointerDown(backAt);
    Frames(1);
    Input::PointerUp(backAt);
    // Long enough for a scene change to show itself, had the press got through.
    Frames(60);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Shop") << "the covered back key took no tap";
    EXPECT_TRUE(panel->activeSelf());
    Tap("selectSkillDialog/closeButton");
    EXPECT_FALSE(panel->activeSelf());
}

TEST_F(ShopScene, CardsThatDoNotFitScrollSidewaysAndStopAtTheEnds) {
    // Six more records, 3 to 8, join the three the fixture has, which makes the row wider than its
    // view.
    for (int i = 3; i < 9; ++i)
        Write("Weapons/" + std::to_string(i) + "_Extra", Weapon("Extra" + std::to_string(i), 1, 1));
    OpenShop(0);
    auto* row = Get<CardScroller>("weaponCards");
    // Without overflow the row could not move and the drag below would prove nothing.
    ASSERT_GT(row->Overflow(), 0);
    const float before = Get<RectTransform>("WeaponCard_0")->canvasCenter().x;
    const Vector2 a = Centre("WeaponCard_Knife");
    Input::PointerDown(a);
    Frames(1);
    for (int i = 1; i <= 5; ++i) {
        // Five steps of 60 carry the pointer 300 to the left at the same height. The check asks
        // only for more than 100 of movement, not the full distance.
        Input::PointerMove(a - Vector2{60.0f * i, 0});
        Frames(1);
    }
    Input::PointerUp(a - Vector2{300, 0});
    Frames(1);
    const float after = Get<RectTransform>("WeaponCard_0")->canvasCenter().x;
    EXPECT_LT(after, before - 100);
    EXPECT_FALSE(ShopSceneController::Instance->buyYesNoDialog->gameObject()->activeSelf()) << "a drag is no tap";
    // The offset runs from -Overflow() at the far end to 0 at the start; requests beyond either
    // end are clamped to it.
    row->ScrollTo(-1e6f);
    EXPECT_FLOAT_EQ(row->offset(), -row->Overflow());
    row->ScrollTo(50);
    EXPECT_FLOAT_EQ(row->offset(), 0);
}

TEST_F(ShopScene, ARowThatFitsDoesNotMove) {
    OpenShop(0);  // three weapon cards fit
    auto* row = Get<CardScroller>("weaponCards");
    EXPECT_EQ(row->Overflow(), 0);
    // With an overflow of 0 both ends of the allowed range are 0, so the request for -200 ends
    // there too.
    row->ScrollTo(-200);
    EXPECT_EQ(row->offset(), 0);
}
