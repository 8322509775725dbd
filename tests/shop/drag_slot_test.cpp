/*
 * Checks the shop's skill slots end to end: an icon is dragged by simulated pointer input, and the
 * slot it lands on stores and shows the skill. DragHandler sits on the icons, DragController holds
 * the dragged skill and its moving picture, and DragSlot takes the drop, writes a store key per
 * slot and raises OnDropSkill. Tests set up the store and skill stock before OpenSlots, since the
 * slots read them when the page starts. Results are read from the slot, from PrefStore and from
 * the event log, so that picture and stored value are both covered.
 */
#include "shop/drag_slot.h"

#include "platform/app/pref_store.h"
#include "platform/ui/image.h"
#include "shop/drag_controller.h"
#include "shop/drag_handler.h"
#include "support/shop_fixture.h"

namespace {
// The skill tab's three slots and its draggable icons, driven by mouse and finger through the
// engine's input layer.
class SkillSlots : public ShopFixture {
protected:
    // The level decides which skills are unlocked, so it has to be set before the shop opens.
    void OpenSlots(int level = 3) {
        LevelManager::SetCurrentLevel(level);  // Shield and Magnet unlocked, Rage (5) not
        OpenShop(0);
        Tap("skillTabButton");
        Frames(1);  // the page shown by the tap starts its behaviours
    }
    // Slots are found by object name, skillSlot0 to skillSlot2, so an index outside 0 to 2 has no
    // slot to return.
    static DragSlot& Slot(int i) { return *Get<DragSlot>("skillSlot" + std::to_string(i)); }
    static std::string Stored(int i) { return PrefStore::GetString("SkillSlotKey" + std::to_string(i)); }
};
}  // namespace

TEST_F(SkillSlots, DraggingAnIconOntoASlotStoresAndShowsTheSkill) {
    SM().GetSkillInfoByName("Shield")->SetNumber(4);
    OpenSlots();
    std::vector<std::string> dropped;
    // Only the address matters, as the key for removing the handler again. The event is static and
    // the handler writes to a local vector, so it is removed right after the drag.
    static const int token = 0;
    DragSlot::OnDropSkill.Subscribe(&token, [&](const SkillInfo* s) { dropped.push_back(s->SkillName); });
    // Leaves only what this drag logs, which the exact count of slot events and the last log line
    // below rely on.
    events.Clear();
    Drag("skillIcon_Shield", "skillSlot0");
    DragSlot::OnDropSkill.Unsubscribe(&token);

    EXPECT_EQ(Stored(0), "Shield");
    EXPECT_EQ(Slot(0).info, SM().GetSkillInfoByName("Shield"));
    EXPECT_EQ(Slot(0).slotImage->sprite, "icon_Shield");
    EXPECT_EQ(Slot(0).slotImage->color, Color::white());
    EXPECT_EQ(Slot(0).numberText->text, "4");
    // The text's parent is the badge around it, and that object is what gets shown or hidden.
    EXPECT_TRUE(Slot(0).numberText->transform().parent()->gameObject()->activeSelf());
    EXPECT_EQ(dropped, (std::vector<std::string>{"Shield"}));
    auto logs = events.Logs("info");
    EXPECT_NE(std::find(logs.begin(), logs.end(), "Begin Drag"), logs.end());
    EXPECT_EQ(logs.back(), "End Drag");
    auto slots = events.Of("slot");
    ASSERT_EQ(slots.size(), 1u);
    EXPECT_EQ(slots[0]["index"], 0);
    EXPECT_EQ(slots[0]["skill"], "Shield");
    // The picture that followed the finger is gone again, and nothing is being dragged.
    EXPECT_FALSE(DragController::Instance->DragObject->activeSelf());
    EXPECT_EQ(DragController::Instance->DragSkill, nullptr);
}

TEST_F(SkillSlots, ThePictureFollowsTheFingerOnlyDuringTheDrag) {
    OpenSlots();
    const Vector2 from = Centre("skillIcon_Magnet"), to = Centre("skillSlot1");
    // The drag is played step by step here, because the Drag helper would finish it before the
    // picture could be looked at.
    Input::PointerDown(from);
    Frames(1);
    EXPECT_EQ(DragController::Instance->DragSkill, nullptr) << "a press is not yet a drag";
    // Movement is what turns the press into a drag. The halfway point comes first, so the picture
    // has to follow a second move as well.
    Input::PointerMove(from + (to - from) * 0.5f);
    Frames(1);
    Input::PointerMove(to);
    Frames(1);
    GameObject* picture = DragController::Instance->DragObject.get();
    EXPECT_TRUE(picture->activeSelf());
    EXPECT_EQ(picture->GetComponent<Image>()->sprite, "icon_Magnet");
    EXPECT_EQ(DragController::Instance->DragSkill, SM().GetSkillInfoByName("Magnet"));
    // Pointer positions are in screen pixels but the picture is placed in canvas units, so the
    // target is converted before comparing, with half a unit of tolerance.
    const Vector2 canvasTo = CanvasMetrics::FromScreen(to);
    EXPECT_NEAR(picture->transform().position().x, canvasTo.x, 0.5f);
    EXPECT_NEAR(picture->transform().position().y, canvasTo.y, 0.5f);
    Input::PointerUp(to);
    Frames(1);
    EXPECT_FALSE(picture->activeSelf());
    EXPECT_EQ(Stored(1), "Magnet");
}

TEST_F(SkillSlots, TheSameSkillDroppedOnAnotherSlotIsRefusedAndBothSlotsStay) {
    OpenSlots();
    Drag("skillIcon_Shield", "skillSlot0");
    Drag("skillIcon_Magnet", "skillSlot2");
    events.Clear();
    // Shield already sits in slot 0, so slot 2 refuses it and keeps Magnet. Nothing moves or
    // swaps, and no slot event is logged, which shows that the refusal comes before anything is
    // stored.
    Drag("skillIcon_Shield", "skillSlot2");
    EXPECT_EQ(Stored(0), "Shield");
    EXPECT_EQ(Stored(2), "Magnet");
    EXPECT_EQ(Slot(2).info, SM().GetSkillInfoByName("Magnet"));
    EXPECT_EQ(Slot(2).slotImage->sprite, "icon_Magnet");
    EXPECT_TRUE(events.Of("slot").empty());
}

TEST_F(SkillSlots, ADropOnAFilledSlotReplacesItsSkill) {
    OpenSlots();
    Drag("skillIcon_Shield", "skillSlot1");
    // Magnet is in no other slot, so the drop is accepted even though the slot is taken; only a
    // skill held elsewhere is refused.
    Drag("skillIcon_Magnet", "skillSlot1");
    EXPECT_EQ(Stored(1), "Magnet");
    EXPECT_EQ(Slot(1).info, SM().GetSkillInfoByName("Magnet"));
}

TEST_F(SkillSlots, TouchDragsFillSlotsLikeTheMouse) {
    OpenSlots();
    Drag("skillIcon_Magnet", "skillSlot2", /*touch=*/true);
    EXPECT_EQ(Stored(2), "Magnet");
    EXPECT_EQ(Slot(2).info, SM().GetSkillInfoByName("Magnet"));
}

TEST_F(SkillSlots, DraggingALockedSkillDoesNothing) {
    OpenSlots();  // Rage unlocks at 5
    // Level 3 is below the 5 that Rage needs, so the icon uses its grey picture and hides its
    // count.
    DragHandler* rage = Get<DragHandler>("skillIcon_Rage");
    EXPECT_EQ(rage->GetComponent<Image>()->sprite, "grey_Rage");
    EXPECT_FALSE(rage->numberText->transform().parent()->gameObject()->activeSelf()) << "no count badge";
    events.Clear();
    Drag("skillIcon_Rage", "skillSlot0");
    EXPECT_EQ(Stored(0), "");
    EXPECT_EQ(Slot(0).info, nullptr);
    // The drag is refused at its start: without a Begin Drag there is no picture to show and no
    // skill for the slot to take.
    EXPECT_TRUE(events.Logs("info").empty()) << "neither Begin Drag nor End Drag";
    EXPECT_FALSE(DragController::Instance->DragObject->activeSelf());
}

TEST_F(SkillSlots, ReleasingAwayFromTheSlotsChangesNothing) {
    OpenSlots();
    // The title is not a slot, so no drop takes place. The controller must still forget the
    // dragged skill, or a later drop could use it.
    Drag("skillIcon_Shield", "title");
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Stored(i), "");
    EXPECT_EQ(DragController::Instance->DragSkill, nullptr);
}

TEST_F(SkillSlots, TheCloseKeyEmptiesTheSlot) {
    OpenSlots();
    Drag("skillIcon_Shield", "skillSlot1");
    events.Clear();
    Tap("skillSlot1/closeButton");
    EXPECT_EQ(Stored(1), "");
    EXPECT_EQ(Slot(1).info, nullptr);
    // An empty slot keeps its image object and makes it fully transparent; a filled one is white.
    EXPECT_EQ(Slot(1).slotImage->color, Color(0, 0, 0, 0));
    EXPECT_FALSE(Slot(1).numberText->transform().parent()->gameObject()->activeSelf());
    auto slots = events.Of("slot");
    ASSERT_EQ(slots.size(), 1u);
    EXPECT_EQ(slots[0]["skill"], "");
    // The check against duplicates must no longer find Shield in slot 1 once that slot has been
    // emptied.
    Drag("skillIcon_Shield", "skillSlot2");
    EXPECT_EQ(Stored(2), "Shield") << "an emptied skill can go elsewhere";
}

TEST_F(SkillSlots, SlotsShowWhatTheStoreHoldsAndAMissingSkillReadsEmpty) {
    PrefStore::SetString("SkillSlotKey0", "Magnet");
    // No skill has this name, so the lookup finds nothing and the slot shows as empty. It must
    // still accept a drop, which then overwrites the unknown name in the store.
    PrefStore::SetString("SkillSlotKey1", "Fireball");
    OpenSlots();
    EXPECT_EQ(Slot(0).info, SM().GetSkillInfoByName("Magnet"));
    EXPECT_EQ(Slot(1).info, nullptr);
    EXPECT_EQ(Slot(1).slotImage->color, Color(0, 0, 0, 0));
    Drag("skillIcon_Shield", "skillSlot1");
    EXPECT_EQ(Stored(1), "Shield");
}

TEST_F(SkillSlots, EveryBadgeOfASkillFollowsAPurchaseAtOnceAndAfterReopening) {
    SM().GetSkillInfoByName("Shield")->SetNumber(2);
    OpenSlots();
    EXPECT_EQ(TextOf("skillIcon_Shield/badge/numberText"), "2") << "the reopened shop shows the stored stock";
    Drag("skillIcon_Shield", "skillSlot0");
    // Enough coins for one purchase, which raises the stock from 2 to 3.
    GameInfo::COIN.SetValue(1000);
    Tap("SkillCard_Shield/buyButton");
    EXPECT_EQ(SM().GetSkillInfoByName("Shield")->Number(), 3);
    // Three separate texts show the same stock: the shop card, the icon in the strip and the
    // filled slot. All of them must change without the page being reopened.
    EXPECT_EQ(TextOf("SkillCard_Shield/stock/numberText"), "3");
    EXPECT_EQ(TextOf("skillIcon_Shield/badge/numberText"), "3") << "the drag strip's badge";
    EXPECT_EQ(Slot(0).numberText->text, "3") << "the slot's badge";
}
