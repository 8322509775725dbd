/*
 * Covers the weapon cards and the confirmation panel that stands between a tap and a purchase. A
 * tap on a locked card opens the panel, whose buy key pays, unlocks and equips; a tap on an owned
 * card equips at once. Both ways end in a change of the current weapon, on which the cards redraw,
 * so cases read the other cards as well as the tapped one. Stored keys and events are checked
 * beside the labels, because a correct label alone does not prove that anything was saved.
 */
#include "shop/weapon_ui_item.h"

#include "platform/app/pref_store.h"
#include "platform/ui/image.h"
#include "shop/buy_yes_no_dialog.h"
#include "shop/weapon_manager.h"
#include "support/shop_fixture.h"

namespace {
class WeaponCards : public ShopFixture {
protected:
    static WeaponUIItem& Card(const std::string& id) { return *Get<WeaponUIItem>("WeaponCard_" + id); }
    // The label on the card's button tells its state: the price while locked, "Select" when owned,
    // "Actived" when equipped.
    static std::string State(const std::string& id) { return TextOf("WeaponCard_" + id + "/buttonObject/label"); }
    // Needs the shop scene, so it is usable only after OpenShop, whereas WM() below also works
    // before it.
    static BuyYesNoDialog& Panel() { return *ShopSceneController::Instance->buyYesNoDialog; }
    static WeaponManager& WM() { return *WeaponManager::Instance(); }
};
}  // namespace

TEST_F(WeaponCards, EveryWeaponHasACardNamedAfterItWithItsNameReachAndState) {
    OpenShop(0);
    WeaponUIItem& knife = Card("Knife");
    EXPECT_EQ(knife.weapon, WM().GetWeaponByID("Knife"));
    EXPECT_EQ(knife.nameText->text, knife.weapon->DisplayName);
    EXPECT_EQ(knife.rangeText->text, "Range +1");
    EXPECT_EQ(Card("Spear").rangeText->text, "Range +2.5");
    EXPECT_EQ(State("Knife"), "500");
    EXPECT_EQ(knife.buttonObject->GetComponent<Image>()->sprite, knife.stateSprite[1]);
    EXPECT_EQ(State("0"), "Actived");
    EXPECT_EQ(Card("0").weaponUiItemBg->sprite, Card("0").selectedStateSprite);
    EXPECT_EQ(knife.weaponUiItemBg->sprite, knife.lockStateSprite);
    // The capture is not cleared first, because these lines are logged while the shop opens.
    auto logs = events.Logs("info");
    for (const char* line : {"0 - LOCK - False", "Knife - LOCK - True", "Spear - LOCK - True"})
        EXPECT_NE(std::find(logs.begin(), logs.end(), line), logs.end()) << line;
}

TEST_F(WeaponCards, TheConfirmationNamesTheItemAndItsPriceUnderTheQuestion) {
    // Replaces the fixture's record before the shop reads it. A price of 1500 is high enough to
    // show the group separator.
    Json knife = Weapon("Knife", 1, 1);
    knife["DisplayName"] = "Knife";
    knife["Price"] = 1500;
    Write("Weapons/1_Knife", knife);
    OpenShop(0);
    Tap("WeaponCard_Knife");
    ASSERT_TRUE(Panel().gameObject()->activeSelf());
    EXPECT_EQ(TextOf("buyYesNoDialog/question"), "BUY IT?");
    EXPECT_EQ(TextOf("buyYesNoDialog/itemText"), "Knife for 1,500 coins");
    Tap("buyYesNoDialog/cancelButton");
    Tap("WeaponCard_Spear");
    EXPECT_EQ(TextOf("buyYesNoDialog/itemText"), "Spear for 900 coins") << "a record without a name goes by its id";
}

TEST_F(WeaponCards, ACardShowsThePaceOfItsStrikesAndItsTrail) {
    Json knife = Weapon("Knife", 1, 1);
    knife["StrikeSpeed"] = 1.5;
    knife["UsingTrailder"] = false;
    Write("Weapons/1_Knife", knife);
    OpenShop(0);
    EXPECT_EQ(Card("Knife").strikeText->text, "Speed x1.5, no trail");
    EXPECT_EQ(Card("Spear").strikeText->text, "Speed x1, trail") << "the baton's pace when the record says none";
}

TEST_F(WeaponCards, RangesShowInTheirShortestDecimalForm) {
    // Values such as 0.1f and 1.8f have no exact binary form and would print long tails at full
    // precision; the text must stay as short as the number was written.
    const std::vector<std::pair<float, std::string>> cases = {{0.5f, "0.5"}, {1, "1"},   {2.25f, "2.25"}, {1.8f, "1.8"},
                                                              {0, "0"},      {12, "12"}, {0.1f, "0.1"}};
    for (const auto& [value, text] : cases) EXPECT_EQ(ShortestDecimal(value), text) << value;
}

TEST_F(WeaponCards, BuyingWithExactlyThePriceLeavesNothingEquipsItAndRedrawsEveryCard) {
    // The price to the coin, so a comparison that asked for more than the price would fail here.
    OpenShop(500);
    events.Clear();
    Tap("WeaponCard_Knife");
    ASSERT_TRUE(Panel().gameObject()->activeSelf());
    EXPECT_EQ(TextOf("buyYesNoDialog/coinText"), "500");
    Tap("buyYesNoDialog/buyButton");
    EXPECT_EQ(GameInfo::COIN.Value(), 0);
    EXPECT_FALSE(Panel().gameObject()->activeSelf());
    EXPECT_EQ(PrefStore::GetString("Current_Weapon"), "Knife");
    // Reads with a default of 1, so a key that was never written fails the check; 0 is what marks
    // the weapon as unlocked.
    EXPECT_EQ(PrefStore::GetInt("Weapon_Knife", 1), 0);
    EXPECT_EQ(State("Knife"), "Actived");
    // The weapon equipped until now is still owned, so its button offers "Select", though its
    // background goes back to the same sprite a locked card has.
    EXPECT_EQ(State("0"), "Select");
    EXPECT_EQ(State("Spear"), "900");
    EXPECT_EQ(Card("Knife").weaponUiItemBg->sprite, Card("Knife").selectedStateSprite);
    EXPECT_EQ(Card("0").weaponUiItemBg->sprite, Card("0").lockStateSprite);
    auto bought = events.Of("purchase");
    ASSERT_EQ(bought.size(), 1u);
    EXPECT_EQ(bought[0]["kind"], "weapon");
    EXPECT_EQ(bought[0]["id"], "Knife");
    EXPECT_EQ(bought[0]["price"], 500);
    EXPECT_EQ(bought[0]["coins"], 0);
    auto equips = events.Of("equip");
    // Buying also equips, and it does so with a single event.
    ASSERT_EQ(equips.size(), 1u);
    EXPECT_EQ(equips[0]["kind"], "weapon");
    EXPECT_EQ(equips[0]["id"], "Knife");
    auto logs = events.Logs("info");
    EXPECT_NE(std::find(logs.begin(), logs.end(), "Unlock Knife"), logs.end());
}

TEST_F(WeaponCards, TooFewCoinsMakeTheBuyKeyDoNothingAndThePanelStays) {
    // One coin short of Spear's 900.
    OpenShop(899);
    Tap("WeaponCard_Spear");
    EXPECT_EQ(TextOf("buyYesNoDialog/coinText"), "900");
    events.Clear();
    Tap("buyYesNoDialog/buyButton");
    EXPECT_EQ(GameInfo::COIN.Value(), 899);
    EXPECT_TRUE(Panel().gameObject()->activeSelf());
    EXPECT_TRUE(WM().GetWeaponByID("Spear")->IsLock());
    // The default "0" is the starting weapon, so the check holds whether or not the key has been
    // written.
    EXPECT_EQ(PrefStore::GetString("Current_Weapon", "0"), "0");
    EXPECT_TRUE(events.Of("purchase").empty());
    Tap("buyYesNoDialog/cancelButton");
    EXPECT_FALSE(Panel().gameObject()->activeSelf());
    EXPECT_EQ(State("Spear"), "900");
}

TEST_F(WeaponCards, ThePanelShowsThePriceWithGroupSeparators) {
    OpenShop(0);
    Panel().Show(12500, [] {});
    EXPECT_EQ(Panel().coinText->text, "12,500");
    // Coin keeps the plain number; only the text is grouped.
    EXPECT_EQ(Panel().Coin, 12500);
}

TEST_F(WeaponCards, CancellingForgetsThePurchase) {
    OpenShop(5000);
    Tap("WeaponCard_Knife");
    Tap("buyYesNoDialog/cancelButton");
    // Shown by hand and not through Show(), which would hand the panel a new action. Any action
    // left over from Knife would therefore still be in place.
    Panel().gameObject()->SetActive(true);
    // With a price of 0 the purse cannot be what refuses, so Knife staying locked means the action
    // itself is gone.
    Panel().Coin = 0;
    Tap("buyYesNoDialog/buyButton");
    EXPECT_TRUE(WM().GetWeaponByID("Knife")->IsLock()) << "a cancelled purchase never runs later";
}

TEST_F(WeaponCards, TappingTheEquippedWeaponRaisesTheChangeAgain) {
    OpenShop(0);
    int raised = 0;
    // Its address serves as the key under which the handler is added and removed.
    static const int token = 0;
    WeaponManager::OnCurrentWeaponChanged.Subscribe(&token, [&] { ++raised; });
    Tap("WeaponCard_0");
    // The event is static and the handler holds a reference to the local counter, so it must be
    // removed before the test returns.
    WeaponManager::OnCurrentWeaponChanged.Unsubscribe(&token);
    EXPECT_EQ(raised, 1);
    EXPECT_FALSE(Panel().gameObject()->activeSelf());
    EXPECT_EQ(State("0"), "Actived");
}

TEST_F(WeaponCards, TappingAnOwnedWeaponEquipsItWithoutAsking) {
    // Unlocked before the shop opens, so that the card's first drawing already shows it as owned.
    WM().UnlockWeapon(*WM().GetWeaponByID("Spear"));
    OpenShop(0);
    EXPECT_EQ(State("Spear"), "Select");
    Tap("WeaponCard_Spear");
    EXPECT_FALSE(Panel().gameObject()->activeSelf());
    EXPECT_EQ(PrefStore::GetString("Current_Weapon"), "Spear");
    EXPECT_EQ(State("Spear"), "Actived");
    EXPECT_EQ(State("0"), "Select");
}

TEST_F(WeaponCards, AnAffordableLockedCardPulsesAndKeepsPulsingWhenCoinsFall) {
    OpenShop(600);  // Knife 500 affordable, Spear 900 not
    WeaponUIItem& knife = Card("Knife");
    WeaponUIItem& spear = Card("Spear");
    EXPECT_TRUE(knife.pulse.IsPlaying());
    EXPECT_EQ(knife.pulse.Duration(false), knife.pulseDuration);
    EXPECT_FALSE(spear.pulse.IsActive());
    Frames(30);
    const float mid = knife.transform().localScale().x;
    // Caught partway: the scale has left its starting value and has not yet reached full size.
    EXPECT_GT(mid, WeaponUIItem::PulseFrom);
    EXPECT_LT(mid, 1.0f);
    EXPECT_EQ(spear.transform().localScale().x, 1.0f);
    // Knife at 500 is now out of reach, and the redraw below gives the card every occasion to stop
    // its pulse.
    GameInfo::COIN.SetValue(0);
    WM().SetCurrentWeapon(WM().GetWeaponByID("0"));  // every card redraws
    Frames(2);
    EXPECT_TRUE(knife.pulse.IsPlaying()) << "the pulse is not taken away";
    EXPECT_EQ(State("Knife"), "500");
}
