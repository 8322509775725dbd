// The settings' second page in the menu: reached from the settings panel, each option takes
// effect the moment it is changed and is stored, and while the page is open the keys are its own.
#include "ui/options_page.h"

#include "core/haptic_cues.h"
#include "core/reduced_motion.h"
#include "core/store_keys.h"
#include "core/text_size.h"
#include "platform/app/pref_store.h"
#include "platform/input/input.h"
#include "platform/object/game_object.h"
#include "platform/services/save_transfer.h"
#include "platform/time/time.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "support/menu_fixture.h"
#include "ui/menu/main_menu_ui.h"
#include "ui/setting_panel.h"

namespace {
class OptionsPageInMenu : public MenuFixture {
protected:
    // The hooks are static and outlive a test, while some of those set below capture the test's
    // locals by reference. Clearing them keeps a later test from calling into variables that are
    // gone, and from finding a save key it did not ask for.
    void TearDown() override {
        SaveTransfer::SetExportHook(nullptr);
        SaveTransfer::SetImportHook(nullptr);
        MenuFixture::TearDown();
    }
    static OptionsPage& Page() { return *FindObjectOfType<OptionsPage>(); }
    // Looks through direct children only and takes the first one named "caption". With no such
    // child the result is empty, so a comparison with the expected words fails instead of the
    // lookup crashing.
    static std::string Caption(const Ref<Button>& button) {
        for (Transform* c : button->transform().children())
            if (c->gameObject()->name() == "caption") return c->gameObject()->GetComponent<Text>()->text;
        return "";
    }
    // The menu with its settings slid out and the second page opened the way a player does.
    static void OpenPage() {
        Returning();
        OpenMenu();
        FindObjectOfType<SettingPanel>()->settingButton->Press();
        // The panel needs this time to slide out before its options button is looked up as
        // clickable. The wait has to come before the page opens, since an open page holds the time
        // scale at 0.
        TickSeconds(0.4f);
        ASSERT_TRUE(UiSystem::FindClickable("optionsButton"));
        Page().optionsButton->Press();
        TickFrames(2);
        ASSERT_TRUE(Page().isOpen());
    }
    // A key pressed for one frame and let go in the next, as the game loop ages the flags.
    static void Press(KeyCode key) {
        Input::KeyDown(key);
        TickFrames(1);
        // Ages the press before the key is let go, so the second frame sees a release and not a
        // fresh press.
        Input::BeginFrame();
        Input::KeyUp(key);
        TickFrames(1);
        Input::BeginFrame();
    }
};
}  // namespace

TEST_F(OptionsPageInMenu, EachOptionTakesEffectAtOnceAndIsStored) {
    OpenPage();
    EXPECT_EQ(Caption(Page().reducedMotionButton), "Off");
    EXPECT_EQ(Caption(Page().textSizeButton), "100 %");
    EXPECT_EQ(Caption(Page().leftKeyButton), "Left arrow");
    EXPECT_EQ(Caption(Page().rightKeyButton), "Right arrow");
    EXPECT_EQ(Caption(Page().hapticsButton), "On");

    Page().reducedMotionButton->Press();
    EXPECT_TRUE(ReducedMotion::On());
    // The fallback is the opposite of the expected value, here 0 against 1 and for haptics 1
    // against 0, so a setting that was never stored fails the check.
    EXPECT_EQ(PrefStore::GetInt(StoreKeys::ReducedMotion, 0), 1);
    EXPECT_EQ(Caption(Page().reducedMotionButton), "On");

    // Each press moves one step on: 100, 125, 150, then back to 100. The store keeps whole percent
    // while the scale is a factor, so 150 in the store goes with 1.5 on the text.
    Page().textSizeButton->Press();
    EXPECT_FLOAT_EQ(Text::GlobalScale(), 1.25f);
    Page().textSizeButton->Press();
    EXPECT_FLOAT_EQ(Text::GlobalScale(), 1.5f);
    EXPECT_EQ(PrefStore::GetInt(StoreKeys::TextSize, 0), 150);
    EXPECT_EQ(Caption(Page().textSizeButton), "150 %");
    Page().textSizeButton->Press();
    EXPECT_FLOAT_EQ(Text::GlobalScale(), 1.0f) << "the sizes go round";

    Page().hapticsButton->Press();
    EXPECT_FALSE(HapticCues::Enabled());
    EXPECT_EQ(PrefStore::GetInt(StoreKeys::Haptics, 1), 0);
    EXPECT_EQ(Caption(Page().hapticsButton), "Off");
}

TEST_F(OptionsPageInMenu, AStrikeKeyTakesTheKeyPressedAndEscapeLeavesItAsItWas) {
    OpenPage();
    Page().leftKeyButton->Press();
    TickFrames(1);
    // The side being captured is -1 for the left strike and 0 when no key is awaited, the same
    // sign that Input::SideKey takes, where 1 is the right strike.
    EXPECT_EQ(Page().capturingSide(), -1);
    EXPECT_EQ(Caption(Page().leftKeyButton), Page().pressKeyText);
    Press(KeyCode::Escape);
    EXPECT_EQ(Page().capturingSide(), 0);
    EXPECT_TRUE(Page().isOpen()) << "Escape cancelled the key, not the page";
    EXPECT_EQ(Input::SideKey(-1), KeyCode::LeftArrow);

    Page().leftKeyButton->Press();
    TickFrames(1);
    Press(KeyCode::Alpha1);  // a skill slot's key: refused, the page still waits
    EXPECT_EQ(Page().capturingSide(), -1);
    // No second click on the button comes before this: the refused key left the capture running,
    // and the next acceptable key ends it.
    Press(KeyCode::A);
    EXPECT_EQ(Input::SideKey(-1), KeyCode::A);
    // The store holds the key's lower-case name, while the caption shows the form meant for the
    // player.
    EXPECT_EQ(PrefStore::GetString(StoreKeys::StrikeKeyLeft), "a");
    EXPECT_EQ(Caption(Page().leftKeyButton), "A");

    // The right strike put on the left's key: the two swap.
    Page().rightKeyButton->Press();
    TickFrames(1);
    Press(KeyCode::A);
    // Before this press the left strike had A and the right had the right arrow. Afterwards the
    // right has A and the left takes the right arrow, so the two sides never share a key and
    // neither is left without one.
    EXPECT_EQ(Input::SideKey(1), KeyCode::A);
    EXPECT_EQ(Input::SideKey(-1), KeyCode::RightArrow);
    EXPECT_EQ(Caption(Page().leftKeyButton), "Right arrow");
}

TEST_F(OptionsPageInMenu, WhileThePageIsOpenTimeStandsAndTheBackKeyClosesItAndNothingUnderIt) {
    OpenPage();
    // The dialog is dereferenced further down, so the test stops here if the menu has none.
    ASSERT_TRUE(Menu().QuitDialog);
    EXPECT_EQ(Time::timeScale(), 0) << "what is under the page goes on behind it";
    Press(KeyCode::Escape);
    EXPECT_FALSE(Page().isOpen());
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_FALSE(Menu().QuitDialog->activeSelf()) << "the back key reached the menu under the page";
    EXPECT_FALSE(Input::IsCapturingKey()) << "a closed page gives the keys back";
    // The same key, now with the page shut, does open the quit dialog. This shows that the earlier
    // check held because the page kept the key, not because the menu ignores it.
    Press(KeyCode::Escape);
    EXPECT_TRUE(Menu().QuitDialog->activeSelf());
}

TEST_F(OptionsPageInMenu, TheSaveKeysShowOnlyWhereTheBackEndCanMoveASave) {
    OpenPage();
    EXPECT_FALSE(Page().exportSaveButton->gameObject()->activeSelf()) << "no back end here hands a save out";
    EXPECT_FALSE(Page().importSaveButton->gameObject()->activeSelf());
    Page().Close();

    // The hook is set while the page is closed, and the page is then opened again, so the check
    // reads what opening shows. With the export hook alone set, only the export key may appear.
    SaveTransfer::SetExportHook([] { return std::string("the downloads"); });
    Page().Open();
    EXPECT_TRUE(UiSystem::FindClickable("exportSaveButton"));
    EXPECT_FALSE(Page().importSaveButton->gameObject()->activeSelf()) << "an import the back end cannot do";
}

TEST_F(OptionsPageInMenu, ExportHandsTheSaveOutAndSaysWhere) {
    int exports = 0;
    std::string answer = "sidestrike-save.json in your downloads";
    // The answer is captured by reference, so changing the variable later changes what the next
    // export returns without setting the hook again.
    SaveTransfer::SetExportHook([&] {
        ++exports;
        return answer;
    });
    OpenPage();
    // Drops the events logged while the page was opening, so the toast counts below start from the
    // button press.
    events.Clear();
    Page().exportSaveButton->Press();
    EXPECT_EQ(exports, 1);
    ASSERT_EQ(events.Of("toast").size(), 1u);
    EXPECT_EQ(events.Of("toast")[0].value("text", ""), "Save exported to sidestrike-save.json in your downloads");

    // An empty answer stands for failure; any other text is the place named in the toast.
    answer = "";  // the file could not be written
    Page().exportSaveButton->Press();
    ASSERT_EQ(events.Of("toast").size(), 2u);
    EXPECT_EQ(events.Of("toast")[1].value("text", ""), "The save could not be exported");
}

TEST_F(OptionsPageInMenu, ARefusedImportIsSaidInTheGameEvenOnceThePageIsShut) {
    SaveTransfer::Refused pending;
    // Keeps the page's callback instead of answering at once, as a file picker would that returns
    // only after the player has chosen.
    SaveTransfer::SetImportHook([&](SaveTransfer::Refused refused) { pending = std::move(refused); });
    OpenPage();
    events.Clear();
    Page().importSaveButton->Press();
    ASSERT_TRUE(pending) << "the key did not ask the back end for a file";
    // The player picks while the page has been closed: the answer still reaches the screen.
    Page().Close();
    pending("it does not parse");
    ASSERT_EQ(events.Of("toast").size(), 1u);
    // The reason given to the callback is set into the middle of the message, between the fixed
    // refusal and the promise that progress is kept.
    EXPECT_EQ(events.Of("toast")[0].value("text", ""),
              "That file is not a Sidestrike save: it does not parse. Your progress is kept as it was.");
}
