/*
 * Checks which weapon counts as equipped, which ones are locked and affordable, and what reach the
 * fighter gets from them. The fixture adds three weapons to the default "0", each for one purpose:
 * a cheap locked one, a dearer locked one and a free one. Equipped ID and locks are kept in
 * PrefStore, so tests write those keys to set up a state and read them to confirm one. Two tests
 * carry the result on into a running battle, and the last reads the authored weapons.
 */
#include "shop/weapon_manager.h"

#include <set>
#include "support/battle_fixture.h"

#include "core/game_info.h"
#include "platform/app/pref_store.h"

class Weapons : public BattleFixture {
protected:
    // The base SetUp comes first because it makes the temporary folder that Write puts files into.
    // The number in front of each file name fixes the order in which the weapons load, which the
    // fallback cases rely on.
    void SetUp() override {
        BattleFixture::SetUp();
        Write("Weapons/1_Knife", Weapon("Knife", 1, 1));
        Json spear = Weapon("Spear", 2.5f, 2);
        spear["Price"] = 900;
        Write("Weapons/2_Spear", spear);
        // Its price stays at 500, the same as the knife's, so only InitLock sets it apart when
        // affordability is counted.
        Json gift = Weapon("Gift", 0.5f, 1);
        gift["InitLock"] = false;
        Write("Weapons/3_Gift", gift);
    }
    static WeaponManager& WM() { return *WeaponManager::Instance(); }
};

TEST_F(Weapons, AFreshInstallHoldsTheDefaultAndEveryLockableWeaponIsLocked) {
    // The default from the base fixture and the three written in SetUp.
    ASSERT_EQ(WM().weapons.size(), 4u);
    EXPECT_EQ(WM().weapons[0].ID, "0");  // name order
    ASSERT_NE(WM().defaulWeapon, nullptr);
    EXPECT_EQ(WM().defaulWeapon->ID, "0");
    // Checked before the first CurrentWeapon call, to show that the default is the answer to an
    // absent key and not to a stored "0".
    EXPECT_FALSE(PrefStore::HasKey("Current_Weapon"));
    ASSERT_NE(WM().CurrentWeapon(), nullptr);
    EXPECT_EQ(WM().CurrentWeapon()->ID, "0");
    EXPECT_TRUE(WM().CurrentWeapon()->IsCurrent());
    EXPECT_TRUE(WM().GetWeaponByID("Knife")->IsLock());
    EXPECT_TRUE(WM().GetWeaponByID("Spear")->IsLock());
    EXPECT_FALSE(WM().GetWeaponByID("0")->IsLock());
}

TEST_F(Weapons, AFreeWeaponReadsUnlockedWhateverItsStoredLock) {
    PrefStore::SetInt("Weapon_Gift", 1);
    EXPECT_FALSE(WM().GetWeaponByID("Gift")->IsLock());
}

TEST_F(Weapons, UnlockingStoresZeroAndStaysUnlocked) {
    WM().UnlockWeapon(*WM().GetWeaponByID("Knife"));
    // Read with a fallback of 1, so a key that was never written could not pass for unlocked.
    EXPECT_EQ(PrefStore::GetInt("Weapon_Knife", 1), 0);
    EXPECT_FALSE(WM().GetWeaponByID("Knife")->IsLock());
}

TEST_F(Weapons, AffordabilityCountsOnlyLockedWeaponsWithinTheCoins) {
    // The cheapest locked weapons cost 500 ("Knife"); the free and default ones never count.
    GameInfo::COIN.SetValue(500);
    EXPECT_TRUE(WM().HasAvailableWeapon());
    GameInfo::COIN.SetValue(499);
    EXPECT_FALSE(WM().HasAvailableWeapon());
    WM().UnlockWeapon(*WM().GetWeaponByID("Knife"));
    // 899 would cover "0", "Gift" and "Knife" at 500 each, but none of them is locked any more,
    // and "Spear" at 900 is one coin out of reach. Hence the answer is false.
    GameInfo::COIN.SetValue(899);
    EXPECT_FALSE(WM().HasAvailableWeapon());
}

TEST_F(Weapons, EquippingStoresTheIdAndRaisesTheChangeEvenForTheSameWeapon) {
    int raised = 0;
    static const int token = 0;
    // The lambda refers to a local counter, so the token's subscription must end before the test
    // does.
    WeaponManager::OnCurrentWeaponChanged.Subscribe(&token, [&] { ++raised; });
    WM().SetCurrentWeapon(WM().GetWeaponByID("Spear"));
    EXPECT_EQ(PrefStore::GetString("Current_Weapon"), "Spear");
    WM().SetCurrentWeapon(WM().GetWeaponByID("Spear"));
    // Null is accepted and equips the default, which is stored under its ID "0" and raises the
    // change like any other call; with the repeated "Spear" that makes three.
    WM().SetCurrentWeapon(nullptr);
    EXPECT_EQ(PrefStore::GetString("Current_Weapon"), "0");
    WeaponManager::OnCurrentWeaponChanged.Unsubscribe(&token);
    EXPECT_EQ(raised, 3);
}

TEST_F(Weapons, AStaleEquippedIdFallsBackToTheDefaultWithTheErrorAndIsStored) {
    // stored ID (nullptr: absent), whether the default "0" is authored, what is equipped and
    // stored, and the errors logged on the first read (none on the second).
    struct Case {
        const char* stored;
        bool defaultAuthored;
        const char* equipped;
        std::vector<std::string> errors;
    };
    // With the default's file gone, the fallback is the first weapon in load order: "Knife", from
    // 1_Knife, though it starts locked and the free "Gift" comes later. In the last case both
    // lookups fail in turn, so the errors name "Kjife" first and then "0".
    const std::vector<Case> cases = {
        {"Spear", true, "Spear", {}},
        {"Kjife", true, "0", {"Weapon ID:  Kjife not exist!!"}},
        {"", true, "0", {"Weapon ID:   not exist!!"}},
        {nullptr, false, "Knife", {"Weapon ID:  0 not exist!!"}},
        {"Kjife", false, "Knife", {"Weapon ID:  Kjife not exist!!", "Weapon ID:  0 not exist!!"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored ? c.stored : "(absent)");
        // Moved out of the Weapons folder and up into the asset root, where Load does not pick it
        // up. The rename has to come before Load and is undone at the end of the round.
        if (!c.defaultAuthored) std::filesystem::rename(AssetRoot() / "Weapons/0.json", AssetRoot() / "Weapons.0.json");
        WM().Load();
        if (c.stored)
            PrefStore::SetString("Current_Weapon", c.stored);
        else
            PrefStore::DeleteKey("Current_Weapon");
        // From here on, only errors logged by CurrentWeapon are counted.
        events.Clear();
        const WeaponInfo* w = WM().CurrentWeapon();
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->ID, c.equipped);
        EXPECT_EQ(events.Logs("error"), c.errors);
        EXPECT_EQ(WM().CurrentWeapon(), w);
        EXPECT_EQ(events.Logs("error").size(), c.errors.size()) << "the fallback is stored: told once";
        // Without an error no fallback took place, so there is no rewritten key to look for.
        if (!c.errors.empty()) {
            EXPECT_EQ(PrefStore::GetString("Current_Weapon"), c.equipped);
        }
        if (!c.defaultAuthored) std::filesystem::rename(AssetRoot() / "Weapons.0.json", AssetRoot() / "Weapons/0.json");
    }
}

TEST_F(Weapons, AFighterWithAStaleWeaponStillStrikesWithTheDefaultsReach) {
    PrefStore::SetString("Current_Weapon", "Kjife");
    EmptyStreet();
    // The reach is 4 plus the weapon's Range, and the default's Range is 1.5. The fighter
    // therefore starts with 5.5 despite the unknown ID.
    EXPECT_FLOAT_EQ(P().AttackRange(), 4 + 1.5f);
}

TEST_F(Weapons, TheFighterTakesTheEquippedWeaponsReachWhenItStarts) {
    // Equipped before the battle loads, since the fighter takes over the reach when it starts: 4 +
    // 2.5 = 6.5.
    WM().SetCurrentWeapon(WM().GetWeaponByID("Spear"));
    EmptyStreet();
    EXPECT_FLOAT_EQ(P().AttackRange(), 4 + 2.5f);
}

TEST_F(Weapons, TheSoundIsOneOfTheWeaponsClips) {
    const WeaponInfo* w = WM().GetWeaponByID("0");
    // Either clip is a right answer, so the call is repeated to give both a chance to come up.
    for (int i = 0; i < 20; ++i) {
        const std::string& clip = w->GetSound();
        EXPECT_TRUE(clip == "clip_a" || clip == "clip_b") << clip;
    }
}

// The authored weapons of the game itself, read from the real asset folder.
TEST(AuthoredWeapons, EveryWeaponHasStrikesDeathsSoundsAndTheDefaultExists) {
    // A plain TEST, so the fixture's temporary asset root is not in place here.
    auto weapons = Resources::LoadAll<WeaponInfo>("Weapons");
    ASSERT_GE(weapons.size(), 5u);
    std::set<std::string> ids;
    std::set<float> ranges;
    for (const WeaponInfo& w : weapons) {
        ids.insert(w.ID);
        ranges.insert(w.Range);
        EXPECT_FALSE(w.attackClips.empty()) << w.ID;
        EXPECT_FALSE(w.Animations.Deads.empty()) << w.ID;
        EXPECT_GE(w.Animations.Attacks.size(), 2u) << w.ID;
        // A brute knocked back by a strike must stay within reach for the second blow.
        for (const AttackInfo& a : w.Animations.Attacks) EXPECT_LT(a.Distance * 1.1f + 4, 4 + w.Range + 0.3f) << w.ID;
    }
    for (const char* id : {"0", "Knife", "Spear", "Blade"}) EXPECT_TRUE(ids.count(id)) << id;
    // The set drops equal values, so two weapons sharing a Range would make it smaller than the
    // list.
    EXPECT_EQ(ranges.size(), weapons.size());  // every weapon reaches differently
}
