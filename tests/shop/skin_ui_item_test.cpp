/*
 * Plays through the skin page of the shop by tapping cards and the buying panel, then checks
 * coins, stored keys, events and the label of each card. A tap on a locked skin opens the panel, a
 * tap on an owned one puts it on at once, and a tap on the worn one has no effect.
 */
#include "shop/skin_ui_item.h"

#include "platform/app/pref_store.h"
#include "shop/buy_yes_no_dialog.h"
#include "shop/skin_manager.h"
#include "support/shop_fixture.h"

namespace {
class SkinCards : public ShopFixture {
protected:
    void OpenSkins(int coins) {
        OpenShop(coins);
        Tap("skinTabButton");
        Frames(1);
    }
    static SkinUIItem& Card(const std::string& id) { return *Get<SkinUIItem>("SkinCard_" + id); }
    // One label tells the whole state: the price while locked, "Select" when owned and "Actived"
    // when worn. The child's name is spelled "buttinObject" here, unlike on the weapon cards, and
    // the path must match it.
    static std::string State(const std::string& id) { return TextOf("SkinCard_" + id + "/buttinObject/label"); }
    static BuyYesNoDialog& Panel() { return *ShopSceneController::Instance->buyYesNoDialog; }
};
}  // namespace

TEST_F(SkinCards, BuyingASkinPutsItOnAndEveryCardFollows) {
    // Exactly the price of "Red", so the purchase must go through and leave 0.
    OpenSkins(100);
    EXPECT_EQ(State("-1"), "Actived");
    EXPECT_EQ(State("Red"), "100");
    EXPECT_TRUE(Card("Red").pulse.IsPlaying()) << "affordable";
    events.Clear();
    Tap("SkinCard_Red");
    Tap("buyYesNoDialog/buyButton");
    EXPECT_EQ(GameInfo::COIN.Value(), 0);
    EXPECT_EQ(PrefStore::GetString("Current_Skins"), "Red");
    EXPECT_EQ(PrefStore::GetInt("SKIN_Red", 1), 0);
    EXPECT_EQ(State("Red"), "Actived");
    EXPECT_EQ(State("-1"), "Select");
    auto bought = events.Of("purchase");
    ASSERT_EQ(bought.size(), 1u);
    EXPECT_EQ(bought[0]["kind"], "skin");
    EXPECT_EQ(bought[0]["id"], "Red");
    EXPECT_EQ(bought[0]["coins"], 0);
    auto equips = events.Of("equip");
    ASSERT_EQ(equips.size(), 1u);
    EXPECT_EQ(equips[0]["kind"], "skin");
}

TEST_F(SkinCards, TappingTheWornSkinDoesNothingAndAnOwnedOneIsPutOn) {
    // Unlocked before the page opens, so the card is drawn as owned from the start.
    SkinManager::Instance()->UnlockSkin(*SkinManager::Instance()->GetSkinInfoBySkinName("Red"));
    OpenSkins(0);
    int raised = 0;
    static const int token = 0;
    SkinManager::OnSkinChanged.Subscribe(&token, [&] { ++raised; });
    Tap("SkinCard_-1");
    // The manager would raise the change even for the worn skin, so a count of 0 shows that the
    // card never called it.
    EXPECT_EQ(raised, 0);
    EXPECT_FALSE(Panel().gameObject()->activeSelf());
    Tap("SkinCard_Red");
    SkinManager::OnSkinChanged.Unsubscribe(&token);
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(PrefStore::GetString("Current_Skins"), "Red");
    EXPECT_EQ(State("Red"), "Actived");
}

TEST_F(SkinCards, TooFewCoinsLeaveTheSkinLocked) {
    // One coin short of 100: the card does not pulse, and the buy key leaves the panel open and
    // the skin locked.
    OpenSkins(99);
    EXPECT_FALSE(Card("Red").pulse.IsActive());
    Tap("SkinCard_Red");
    Tap("buyYesNoDialog/buyButton");
    EXPECT_EQ(GameInfo::COIN.Value(), 99);
    EXPECT_TRUE(Panel().gameObject()->activeSelf());
    EXPECT_EQ(State("Red"), "100");
}
