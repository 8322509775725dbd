/*
 * Follows a skill card from what it shows to what its two keys do. Each case opens the shop on the
 * skill page with a chosen purse, taps a card's buy or upgrade key, and compares the card's texts
 * with the coins, the stored stock or level and the purchase events. Refusals matter as much as
 * successes here: a locked card, a maxed skill or a short purse must leave all of these as they
 * were.
 */
#include "shop/skill_ui_item.h"

#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "support/shop_fixture.h"

namespace {
class SkillCards : public ShopFixture {
protected:
    void OpenSkills(int coins) {
        OpenShop(coins);
        Tap("skillTabButton");
        Frames(1);  // the page shown by the tap starts its behaviours
    }
    // Dereferences the lookup, so the card has to exist: call it after OpenSkills.
    static SkillUIItem& Card(const std::string& name) { return *Get<SkillUIItem>("SkillCard_" + name); }
    // Reads the text found among the key's children, or "(none)" when there is no label.
    static std::string Caption(const Ref<Button>& b) {
        Text* t = b->gameObject()->GetComponentInChildren<Text>(true);
        return t ? t->text : "(none)";
    }
};
}  // namespace

TEST_F(SkillCards, OneCardPerSkillInLoadOrderShowsNamePriceStockAndUnlock) {
    OpenSkills(0);
    SkillUIItem& shield = Card("Shield");
    // Compares pointers: the card refers to the manager's own record, not to a copy.
    EXPECT_EQ(shield.skill, SM().GetSkillInfoByName("Shield"));
    EXPECT_EQ(shield.skillName->text, "Shield (l.v 1)");
    EXPECT_EQ(shield.lockAtLevelText->text, "(Unlocked)");
    EXPECT_EQ(shield.lockAtLevelText->color, SkillUIItem::UnlockedInk);
    EXPECT_EQ(shield.descriptionText->text, "Shield!");
    EXPECT_EQ(shield.numberText->text, "0");
    EXPECT_EQ(shield.skillIconImage->sprite, "icon_Shield");
    EXPECT_EQ(Caption(shield.buyButton), "Buy 100");
    // 200 is the price of entry 1. Entry 0, at 1000, is the level the skill starts with and is not
    // offered.
    EXPECT_EQ(Caption(shield.upgradeButton), "Upgrade 200");
    // The purse is empty, yet the key stays enabled: it goes by the lock, and coins are checked
    // when it is tapped.
    EXPECT_TRUE(shield.buyButton->interactable);
    // The cards follow the records' order under the tab's content.
    const auto& cards = Get<SkillUIItem>("SkillCard_Shield")->transform().parent()->children();
    ASSERT_EQ(cards.size(), 3u);
    EXPECT_EQ(cards[2]->gameObject()->name(), "SkillCard_Rage");
}

TEST_F(SkillCards, ALockedCardNamesItsLevelInRedUntilTheAdventureGetsThere) {
    // Set before the shop opens, so that the card is first drawn with the skill still locked.
    LevelManager::SetCurrentLevel(2);  // Magnet unlocks at 3
    OpenSkills(5000);
    SkillUIItem& magnet = Card("Magnet");
    EXPECT_EQ(magnet.lockAtLevelText->text, "(Requip level 3 to unlock)");
    EXPECT_EQ(magnet.lockAtLevelText->color, SkillUIItem::LockedInk);
    EXPECT_EQ(magnet.skillName->text, "Magnet");
    EXPECT_EQ(magnet.skillIconImage->sprite, "grey_Magnet");
    EXPECT_FALSE(magnet.buyButton->interactable);
    EXPECT_FALSE(magnet.upgradeButton->interactable);
    // 5000 coins would pay for it many times over, so only the lock can be what stops this tap.
    Tap("SkillCard_Magnet/buyButton");
    EXPECT_EQ(GameInfo::COIN.Value(), 5000) << "a locked card's keys take no taps";

    LevelManager::SetCurrentLevel(3);
    // Draws the card again from the same record for the level now reached.
    magnet.Setup(magnet.skill);
    EXPECT_EQ(magnet.lockAtLevelText->text, "(Unlocked)");
    EXPECT_EQ(magnet.skillName->text, "Magnet (l.v 1)");
    EXPECT_TRUE(magnet.buyButton->interactable);
    EXPECT_TRUE(magnet.upgradeButton->interactable);
}

TEST_F(SkillCards, BuyingAddsOneToTheStockForThePriceOrNothingWhenCoinsFallShort) {
    // 250 pays for two at 100 each and leaves 50, which is too little for the third tap.
    OpenSkills(250);
    events.Clear();
    Tap("SkillCard_Shield/buyButton");
    Tap("SkillCard_Shield/buyButton");
    EXPECT_EQ(GameInfo::COIN.Value(), 50);
    EXPECT_EQ(SM().GetSkillInfoByName("Shield")->Number(), 2);
    EXPECT_EQ(Card("Shield").numberText->text, "2");
    Tap("SkillCard_Shield/buyButton");  // 50 < 100
    EXPECT_EQ(GameInfo::COIN.Value(), 50);
    EXPECT_EQ(SM().GetSkillInfoByName("Shield")->Number(), 2);
    auto bought = events.Of("purchase");
    // Three taps but two events: a refused purchase reports nothing.
    ASSERT_EQ(bought.size(), 2u);
    EXPECT_EQ(bought[1]["kind"], "skill");
    EXPECT_EQ(bought[1]["id"], "Shield");
    EXPECT_EQ(bought[1]["price"], 100);
    // The event carries the balance after paying: 250 - 200 = 50.
    EXPECT_EQ(bought[1]["coins"], 50);
}

TEST_F(SkillCards, UpgradingClimbsToMaxLevelAndThenTheKeyIsOff) {
    // The two upgrades take 200 and 300, which leaves 500. That would still cover another at
    // either price, so it is the last level that ends the climb.
    OpenSkills(1000);
    events.Clear();
    Tap("SkillCard_Shield/upgradeButton");  // 200
    EXPECT_EQ(Card("Shield").skillName->text, "Shield (l.v 2)");
    EXPECT_EQ(Caption(Card("Shield").upgradeButton), "Upgrade 300");
    Tap("SkillCard_Shield/upgradeButton");  // 300
    EXPECT_EQ(GameInfo::COIN.Value(), 500);
    EXPECT_EQ(PrefStore::GetInt("Current_Level_Shield"), 3);
    EXPECT_EQ(Caption(Card("Shield").upgradeButton), "Max Level");
    EXPECT_FALSE(Card("Shield").upgradeButton->interactable);
    Card("Shield").OnUpgradButtonClicked();  // even a direct call changes nothing now
    EXPECT_EQ(GameInfo::COIN.Value(), 500);
    EXPECT_EQ(PrefStore::GetInt("Current_Level_Shield"), 3);
    auto ups = events.Of("purchase");
    ASSERT_EQ(ups.size(), 2u);
    EXPECT_EQ(ups[0]["kind"], "upgrade");
    EXPECT_EQ(ups[0]["price"], 200);
    EXPECT_EQ(ups[1]["coins"], 500);
}

TEST_F(SkillCards, AnUpgradeTheCoinsDoNotCoverChangesNothing) {
    // One coin short of the first upgrade's 200.
    OpenSkills(199);
    Tap("SkillCard_Shield/upgradeButton");
    EXPECT_EQ(GameInfo::COIN.Value(), 199);
    EXPECT_EQ(SM().GetSkillInfoByName("Shield")->CurrentLevel(), 1);
    EXPECT_EQ(Caption(Card("Shield").upgradeButton), "Upgrade 200");
}

TEST_F(SkillCards, CoinsOfExactlyThePriceBuyAndUpgradeDownToZero) {
    OpenSkills(100);  // Shield costs 100
    Tap("SkillCard_Shield/buyButton");
    EXPECT_EQ(GameInfo::COIN.Value(), 0);
    EXPECT_EQ(SM().GetSkillInfoByName("Shield")->Number(), 1);

    GameInfo::COIN.SetValue(200);  // its first upgrade costs 200
    Tap("SkillCard_Shield/upgradeButton");
    EXPECT_EQ(GameInfo::COIN.Value(), 0);
    EXPECT_EQ(SM().GetSkillInfoByName("Shield")->CurrentLevel(), 2);
    // The capture was not cleared after opening, so this also shows that opening the shop reports
    // no purchase.
    EXPECT_EQ(events.Of("purchase").size(), 2u);
}
