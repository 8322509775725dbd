/*
 * Checks the level select that lies over the battle scene: what each level's item shows, what a
 * tap on it does and where the back key leads. The plain tests call the label, star list and page
 * functions without a scene. The LevelSelect tests write the saved state first, call Open to load
 * the battle, and then read the items' widgets and the logged events. The saved state has to be in
 * place before Open, because the items are filled in from it as the scene comes up.
 */
#include "ui/levels/level_uiitem.h"

#include "battle/game_manager.h"
#include "core/game_info.h"
#include "core/level_manager.h"
#include "platform/app/game_loop.h"
#include "platform/app/screen.h"
#include "platform/ui/button.h"
#include "platform/ui/graphic.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_system.h"
#include "support/dialogs_fixture.h"
#include "ui/hud/stage_number.h"
#include "ui/levels/select_map_dialog.h"
#include "ui/toast.h"

// The level select as the battle scene shows it when entered from the menu's adventure button.
class LevelSelect : public DialogsFixture {
protected:
    // Brings the battle up with the level select open, with `currentLevel` as the highest level
    // unlocked. The frame at the end lets the new scene run once before a test looks at it.
    void Open(int currentLevel) {
        PrefStore::SetInt("FIRSTTIME", 1);
        GameInfo::IsNew.SetValue(true);
        LevelManager::SetCurrentLevel(currentLevel);
        LoadBattle();
        TickFrames(1);
    }
    static LevelUIItem& Item(int level) {
        GameObject* go = GameObject::Find("level" + std::to_string(level));
        EXPECT_NE(go, nullptr) << level;
        return *go->GetComponent<LevelUIItem>();
    }
    // Counts the active children of the stars object, each active one adding 1.
    static int StarsShown(int level) {
        int n = 0;
        for (Transform* s : Item(level).stars->transform().children()) n += s->gameObject()->activeSelf();
        return n;
    }
    // The marker of the current level has no field of its own and is taken as the item's fourth
    // child, so reordering those children would make this read another widget.
    static bool Marked(int level) { return Item(level).transform().children()[3]->gameObject()->activeSelf(); }
    static bool Shown(const Ref<GameObject>& go) { return go->activeSelf(); }
    static bool LabelShown(int level) { return Item(level).levelText->gameObject()->activeSelf(); }
    static bool DialogOpen() { return GameplayUI::Instance->selectMapDialog->gameObject()->activeSelf(); }
};

TEST(LevelLabels, EachLevelReadsMapDotStep) {
    struct Case {
        int level;
        const char* label;
    };
    // The number before the dot is the tens plus one and the one after it is the units: 19 reads
    // 2.9. A tenth level therefore carries the next map's number, 10 reading 2.0, although it is
    // the last on its own page.
    for (Case c : {Case{1, "1.1"}, Case{9, "1.9"}, Case{10, "2.0"}, Case{11, "2.1"}, Case{19, "2.9"}, Case{50, "6.0"}})
        EXPECT_EQ(LevelUIItem::GetDisplayLevel(c.level), c.label) << c.level;
}

TEST(LevelLabels, AStarListHoldsALevelOnlyAsAWholeEntry) {
    struct Case {
        const char* list;
        int level;
        bool holds;
    };
    // The entries are split by underscores and compared whole, so "11_" does not hold 1 and "12_"
    // does not hold 2. The last entry counts without a closing underscore too, as in "5".
    for (Case c : {Case{"11_", 1, false}, Case{"11_", 11, true}, Case{"1_11_", 1, true}, Case{"21_3_", 3, true},
                   Case{"21_3_", 2, false}, Case{"", 1, false}, Case{"12_", 2, false}, Case{"5", 5, true}})
        EXPECT_EQ(LevelUIItem::ListHolds(c.list, c.level), c.holds) << c.list << " " << c.level;
}

TEST(LevelLabels, TheOpeningPageIsTheOneHoldingTheLevel) {
    struct Case {
        int level, page;
    };
    // Ten levels to a page, counted from level 1: (10 - 1) / 10 is page 0 and (11 - 1) / 10 is
    // page 1. Dividing the level itself would put 10, 20 and 50 a page too far.
    for (Case c :
         {Case{1, 0}, Case{10, 0}, Case{11, 1}, Case{12, 1}, Case{20, 1}, Case{40, 3}, Case{41, 4}, Case{50, 4}})
        EXPECT_EQ(SelectMapDialog::PageOf(c.level), c.page) << c.level;
}

TEST_F(LevelSelect, AFreshInstallUnlocksLevelOneAndShowsTheFirstBossInsteadOfALock) {
    Open(1);
    ASSERT_TRUE(DialogOpen());
    EXPECT_TRUE(Item(1).selectButton->IsInteractable());
    EXPECT_TRUE(LabelShown(1));
    EXPECT_FALSE(Shown(Item(1).lockIcon));
    EXPECT_EQ(StarsShown(1), 0);
    EXPECT_TRUE(Marked(1));
    EXPECT_EQ(Item(1).stateImage->sprite, Item(1).completeSprite);
    for (int level = 2; level <= 50; ++level) {
        EXPECT_FALSE(Item(level).selectButton->IsInteractable()) << level;
        EXPECT_EQ(Item(level).stateImage->sprite, Item(level).lockSprite) << level;
        EXPECT_FALSE(LabelShown(level)) << level;
        // Each tenth level is a boss level, and while locked it shows the boss icon in the lock's
        // place, never both.
        const bool boss = level % 10 == 0;
        EXPECT_EQ(Shown(Item(level).bossIcon), boss) << level;
        EXPECT_EQ(Shown(Item(level).lockIcon), !boss) << level;
        EXPECT_FALSE(Marked(level)) << level;
    }
    // The label is filled in on a locked level as well; it is only hidden.
    EXPECT_EQ(Item(2).levelText->text, "1.2");
    auto opened = events.Of("level_select");
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0]["page"], 0);
}

TEST_F(LevelSelect, AtLevelTenTheBeatenLevelsShowStarsAndTheBossLevelIsOpen) {
    Open(10);
    for (int level = 1; level <= 9; ++level) EXPECT_GE(StarsShown(level), 1) << level;
    EXPECT_TRUE(Item(10).selectButton->IsInteractable());
    EXPECT_TRUE(Shown(Item(10).bossIcon));
    // On a boss level the icon stands in for the label even once the level is open.
    EXPECT_FALSE(LabelShown(10));
    EXPECT_FALSE(Shown(Item(10).lockIcon));
    EXPECT_TRUE(Marked(10));
    EXPECT_FALSE(Item(11).selectButton->IsInteractable());
    EXPECT_TRUE(Shown(Item(11).lockIcon));
    EXPECT_EQ(events.Of("level_select")[0]["page"], 0) << "level 10 is on the first map";
}

TEST_F(LevelSelect, TheBestListWinsAndAnUnlistedBeatenLevelShowsOneStar) {
    // Level 3 is put in two lists to show that the higher count wins. Level 1 is in none, but it
    // lies below the current level 12, so it counts as beaten and gets one star.
    PrefStore::SetString("ThreeStarsLevels", "11_3_");
    PrefStore::SetString("TwoStarsLevels", "2_");
    PrefStore::SetString("OneStarsLevels", "3_4_");
    Open(12);
    EXPECT_EQ(StarsShown(1), 1) << "11_ does not hold level 1";
    EXPECT_EQ(StarsShown(11), 3);
    EXPECT_EQ(StarsShown(2), 2);
    EXPECT_EQ(StarsShown(3), 3) << "in the three-star and the one-star list";
    EXPECT_EQ(StarsShown(4), 1);
    EXPECT_EQ(StarsShown(12), 0) << "not beaten yet";
    EXPECT_EQ(events.Of("level_select")[0]["page"], 1);
    EXPECT_EQ(GameplayUI::Instance->selectMapDialog->scrollSnap->currentPage(), 1);
}

TEST_F(LevelSelect, TappingALockedLevelDoesNothingAndTheCurrentLevelStartsInPlace) {
    // Level 12 needs a wave of its own, since the battle really starts further down.
    WriteWave(12, Json{{"enemy01Min", 1}, {"enemy01Max", 2}, {"Max", 2}});
    Open(12);
    // Calling the handler directly passes by the button's own lock, so this shows that the handler
    // refuses a locked level by itself.
    Item(13).OnSelectButtonClicked();
    TickFrames(1);
    EXPECT_TRUE(DialogOpen());
    EXPECT_EQ(LevelManager::ChoiceLevel(), 1) << "unchanged";
    Item(13).selectButton->Press();  // a locked button takes no press either
    EXPECT_TRUE(DialogOpen());

    Item(12).selectButton->Press();
    EXPECT_EQ(LevelManager::ChoiceLevel(), 12);
    EXPECT_EQ(StageNumber::Instance->numberOne->sprite, "digit_1") << "the HUD shows the level chosen";
    EXPECT_EQ(StageNumber::Instance->numberTwo->sprite, "digit_2");
    EXPECT_FALSE(DialogOpen());
    EXPECT_FALSE(GameplayUI::Instance->backButtonGo->activeSelf());
    EXPECT_EQ(SceneManager::ActiveSceneName(), "GamePlay") << "no scene load";
    // The battle reports its start only some time after the tap, so the event is read after a
    // wait.
    TickSeconds(2.5f);
    auto started = events.Of("level_start");
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0]["level"], 12);
}

TEST_F(LevelSelect, ATapOnALockedLevelShakesItPlaysTheLockCueAndNamesTheLevelThatOpensIt) {
    Open(12);
    TickSeconds(1.5f);  // the curtain the battle is entered through draws back
    auto* rt = Item(13).GetComponent<RectTransform>();
    const Vector2 rest = rt->anchoredPosition();
    const Vector2 at = rt->screenCenter();
    // The events logged while the scene loaded are dropped, so the counts below belong to this one
    // tap.
    events.Clear();
    // Through the whole frame, whose UI pass dispatches the pointer.
    Input::PointerDown(at);
    GameLoop::Frame(1 / 60.f);
    Input::PointerUp(at);
    GameLoop::Frame(1 / 60.f);
    auto locked = events.Of("level_locked");
    ASSERT_EQ(locked.size(), 1u);
    EXPECT_EQ(locked[0]["level"], 13);
    EXPECT_EQ(locked[0]["opener"], 12);
    auto toasts = events.Of("toast");
    ASSERT_EQ(toasts.size(), 1u);
    EXPECT_EQ(toasts[0]["text"], "Locked: win level 2.2 to open 2.3");
    ASSERT_TRUE(Toast::Instance);
    EXPECT_TRUE(Toast::Instance->gameObject()->activeSelf()) << "the line is on screen";
    EXPECT_EQ(Toast::Instance->line->text, toasts[0]["text"]);
    TickFrames(4);
    EXPECT_NE(rt->anchoredPosition().x, rest.x) << "shaking";
    TickSeconds(0.5f);
    // The comparison is exact: the shake has to put the item back on its old position, or repeated
    // taps would make it drift.
    EXPECT_EQ(rt->anchoredPosition().x, rest.x) << "back where it stood";
    EXPECT_TRUE(DialogOpen());
    EXPECT_EQ(LevelManager::ChoiceLevel(), 1) << "nothing chosen";
    TickSeconds(3);
    EXPECT_FALSE(Toast::Instance->gameObject()->activeSelf()) << "the line leaves by itself";
    EXPECT_TRUE(events.Of("level_start").empty());
}

TEST_F(LevelSelect, NothingOfTheBattleShowsThroughOrTakesATapUnderTheLevelSelect) {
    Open(12);
    TickSeconds(1.5f);
    GameObject* select = GameplayUI::Instance->selectMapDialog->gameObject();
    EXPECT_EQ(select->GetComponent<Image>()->color.a, 1) << "an opaque backdrop";
    // The top bar waits above the screen until a level starts; the keys that are on it are covered.
    int onScreen = 0;
    for (const char* key : {"pauseButton", "settingButton", "coinsTab", "SoulCounter", "StageNumber"}) {
        GameObject* go = GameObject::Find(key);
        ASSERT_NE(go, nullptr) << key;
        const Vector2 at = go->GetComponent<RectTransform>()->screenCenter();
        if (at.y > static_cast<float>(Screen::height()) || at.y < 0) continue;
        ++onScreen;
        // The topmost graphic at the key's centre is found, then its parents are climbed to see
        // whether it belongs to the level select. If nothing is hit, `under` stays false and the
        // test fails.
        Graphic* hit = UiSystem::Raycast(at);
        bool under = false;
        for (Transform* t = hit ? &hit->gameObject()->transform() : nullptr; t; t = t->parent())
            under = under || t->gameObject() == select;
        EXPECT_TRUE(under) << key << " lies under the level select";
    }
    // Keys off the screen are skipped above, so without this count the loop could pass having
    // checked nothing.
    EXPECT_GE(onScreen, 2);
}

TEST_F(LevelSelect, TheBackKeyLeadsFromTheLevelSelectToTheMenu) {
    Open(3);
    Input::KeyDown(KeyCode::Escape);
    TickFrames(1);
    // A new input frame starts before the release, so the press and the release do not fall in the
    // same one.
    Input::BeginFrame();
    Input::KeyUp(KeyCode::Escape);
    TickSeconds(0.6f);
    EXPECT_TRUE(events.Of("dialog").empty()) << "no pause dialog over the level select";
    EXPECT_EQ(SceneManager::ActiveSceneName(), "MainMenu");
}
