/*
 * Checks the row of skill keys in a battle: what a key displays, how a tap or a number key
 * triggers its skill, and how a refusal looks. Skills are slotted before the battle loads, since
 * the row is built only when there is something to put in it. Presses go through the input layer,
 * and the results are read from the captured events and from the slot's icon, stock text, ring and
 * red wash.
 */
#include "ui/hud/skill_slots_hud.h"

#include "core/level_manager.h"
#include "platform/input/input.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "support/skills_fixture.h"
#include "ui/hud/cooldown_ring.h"

// The HUD's row of slot keys over a battle.
class SkillSlotKeys : public SkillsFixture {
protected:
    // Dereferences the search result, so it may be used only in battles with at least one skill
    // slotted; with none there is no row to find.
    static SkillSlotsHud& SlotRow() { return *FindObjectOfType<SkillSlotsHud>(true); }
    static GameObject& SlotKey(int i) { return *SlotRow().slots[static_cast<size_t>(i)].button->gameObject(); }
    // A press and release of the pointer on a key, as a finger would.
    static void TapKey(int i) {
        const Vector2 at = SlotKey(i).GetComponent<RectTransform>()->screenCenter();
        Input::PointerDown(at);
        TickFrames(1);
        Input::BeginFrame();
        Input::PointerUp(at);
        TickFrames(1);
    }
};

TEST_F(SkillSlotKeys, AFilledSlotShowsItsIconAndStockAndAnEmptyOneNothing) {
    Slot(1, "Rage", 4);
    EmptyStreet();
    EXPECT_FALSE(SlotKey(0).activeInHierarchy());
    EXPECT_FALSE(SlotKey(2).activeInHierarchy());
    ASSERT_TRUE(SlotKey(1).activeInHierarchy());
    EXPECT_EQ(SlotKey(1).name(), "skillSlot1");
    const SkillSlotsHud::SlotView& v = SlotRow().slots[1];
    EXPECT_EQ(v.icon->sprite, "skill_Rage");
    EXPECT_EQ(v.stockText->text, "4");
    EXPECT_FLOAT_EQ(v.ring->fill, 0) << "ready: no rest to show";
}

TEST_F(SkillSlotKeys, WithNoSkillSlottedTheBattleBuildsNoSlotsAtAll) {
    EmptyStreet();
    EXPECT_EQ(FindObjectOfType<SkillSlotsHud>(true), nullptr);
    EXPECT_FALSE(BattleSkills::Instance);
}

TEST_F(SkillSlotKeys, ATapOnAKeyPressesItsSkillAndStrikesNothing) {
    Slot(0, "Thunder", 2);
    EmptyStreet();
    Place('0', -1, 30, 0);
    TapKey(0);
    ASSERT_EQ(events.Of("skill").size(), 1u);
    // The tap must be used up by the key. A miss, a strike or a queued tap would mean that it
    // reached the fight as well.
    EXPECT_TRUE(events.Of("miss").empty());
    EXPECT_TRUE(events.Of("strike").empty());
    EXPECT_EQ(P().QueuedTaps(), 0u);
    // One more frame before the row's stock text and ring are read.
    TickFrames(1);
    const SkillSlotsHud::SlotView& v = SlotRow().slots[0];
    EXPECT_EQ(v.stockText->text, "1");
    // The ring runs from full to empty: near 1 right after use, 0 when the skill is ready.
    EXPECT_GT(v.ring->fill, 0.9f) << "the rest has just begun";
}

TEST_F(SkillSlotKeys, ARefusedPressShakesTheKeyUnderARedWashAndSpendsNothing) {
    // A stock of zero is what makes the press below a refusal.
    Slot(2, "Freeze", 0);
    EmptyStreet();
    const Vector2 home = SlotKey(2).GetComponent<RectTransform>()->anchoredPosition();
    // Number keys count from one, so Alpha3 presses the slot with index 2.
    Input::KeyDown(KeyCode::Alpha3);
    TickFrames(1);
    Input::KeyUp(KeyCode::Alpha3);
    TickFrames(3);
    const SkillSlotsHud::SlotView& v = SlotRow().slots[2];
    EXPECT_GT(v.refusal->color.a, 0.2f);
    EXPECT_NE(SlotKey(2).GetComponent<RectTransform>()->anchoredPosition().x, home.x);
    EXPECT_TRUE(events.Of("skill").empty());
    // Waits a little longer than the shake lasts, after which the wash must be gone and the key
    // exactly back at its starting place.
    TickSeconds(SkillSlotsHud::ShakeTime + 0.1f);
    EXPECT_FLOAT_EQ(v.refusal->color.a, 0);
    EXPECT_FLOAT_EQ(SlotKey(2).GetComponent<RectTransform>()->anchoredPosition().x, home.x);
}

TEST_F(SkillSlotKeys, ADuelShowsNoKeys) {
    Slot(0, "Thunder", 2);
    LevelManager::SetChoiceLevel(10);
    LevelManager::SetCurrentLevel(10);
    LoadBattle();
    TickSeconds(2.5f);
    // The row does exist here, as a skill is slotted, but its keys are switched off.
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(SlotKey(i).activeInHierarchy());
}
