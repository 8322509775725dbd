// The shop through the real headless binary: a purchase made in one run is what the next battle
// fights with.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "platform/app/resources.h"
#include "shop/weapon_info.h"
#include "support/headless_run.h"

namespace {
// The first weapon card that is for sale, as the shop orders them.
WeaponInfo FirstLockedWeapon() {
    for (const WeaponInfo& w : Resources::LoadAll<WeaponInfo>("Weapons"))
        if (w.InitLock) return w;
    ADD_FAILURE() << "no weapon is for sale";
    return {};
}

// Every clip some weapon strikes with.
std::set<std::string> StrikeClips() {
    std::set<std::string> all;
    for (const WeaponInfo& w : Resources::LoadAll<WeaponInfo>("Weapons"))
        all.insert(w.attackClips.begin(), w.attackClips.end());
    return all;
}
}  // namespace

TEST(ShopPurchase, TheFirstLockedWeaponCostsItsPriceIsEquippedAndTheNextBattleStrikesWithIt) {
    const WeaponInfo weapon = FirstLockedWeapon();
    ASSERT_LE(weapon.Price, 1500) << "1,500 coins buy the first weapon";
    HeadlessSandbox box;
    box.Write("prefs.json", R"({"float":{},"int":{},"string":{"COIN_KEY":"{\"value\":1500}"}})");
    const std::string shop = box.Write(
        "shop.script", "wait 1\nclick WeaponCard_" + weapon.ID + "\nclick buyYesNoDialog/buyButton\nwait 0.1\nquit\n");
    HeadlessRun bought = box.Run({"--headless", "--seed", "1", "--scene", "Shop", "--script", shop});
    ASSERT_EQ(bought.exitCode, 0) << bought.err;
    auto purchases = bought.Of("purchase");
    ASSERT_EQ(purchases.size(), 1u);
    EXPECT_EQ(purchases[0]["id"], weapon.ID);
    EXPECT_EQ(purchases[0]["price"], weapon.Price);
    EXPECT_EQ(purchases[0]["coins"], 1500 - weapon.Price);
    EXPECT_EQ(bought.prefs["string"]["COIN_KEY"], "{\"value\":" + std::to_string(1500 - weapon.Price) + "}");
    EXPECT_EQ(bought.prefs["string"]["Current_Weapon"], weapon.ID);
    EXPECT_EQ(bought.prefs["int"]["Weapon_" + weapon.ID], 0);

    // The same store, a new run: the battle's strikes sound like the bought weapon, never the baton.
    // Level 2, whose waves hold several enemies (the first level's lone enemy is struck during its
    // tutorial hint).
    const std::string battle =
        box.Write("battle.script", "pref int LevelManager_ChoiceLevel 2\nuntil level_end 120\nquit\n");
    HeadlessRun fight = box.Run({"--headless", "--seed", "1", "--scene", "GamePlay", "--autoplay", "--script", battle});
    ASSERT_EQ(fight.exitCode, 0) << fight.err;
    const std::set<std::string> all = StrikeClips();
    const std::set<std::string> own(weapon.attackClips.begin(), weapon.attackClips.end());
    int strikeSounds = 0;
    for (const Json& s : fight.Of("sound")) {
        const std::string clip = s.value("clip", "");
        if (!all.count(clip)) continue;
        ++strikeSounds;
        EXPECT_TRUE(own.count(clip)) << clip << " is not a clip of " << weapon.ID;
    }
    EXPECT_GE(strikeSounds, static_cast<int>(fight.Of("strike").size()) / 2);
    EXPECT_GT(strikeSounds, 0);
    EXPECT_EQ(fight.prefs["string"]["Current_Weapon"], weapon.ID);
}
