// The authored prices against what the adventure pays: a won level pays at least the win bonus, and
// more as its waves grow, so the first weapon must come within the first levels' bonuses and the
// whole set only with most of the adventure's.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/level_manager.h"
#include "platform/app/resources.h"
#include "shop/skin_info.h"
#include "shop/weapon_info.h"
#include "ui/dialogs/win_dialog.h"

namespace {
template <class T>
std::vector<int> ShopPrices(const std::string& folder) {
    std::vector<int> prices;
    for (const T& r : Resources::LoadAll<T>(folder))
        if (r.InitLock) prices.push_back(r.Price);
    return prices;
}
int Sum(const std::vector<int>& v) {
    int s = 0;
    for (int p : v) s += p;
    return s;
}
}  // namespace

TEST(PriceCurve, WeaponsRiseInShopOrderFromTheFirstLevelsToLateInTheAdventure) {
    const std::vector<int> prices = ShopPrices<WeaponInfo>("Weapons");
    ASSERT_GE(prices.size(), 4u);
    for (size_t i = 1; i < prices.size(); ++i) EXPECT_GT(prices[i], prices[i - 1]) << "card " << i;
    EXPECT_LE(prices.front(), 2 * WinDialog::WinBonus) << "two won levels buy the first weapon";
    EXPECT_GT(prices.front(), WinDialog::WinBonus) << "but not the very first one";
    // Buying them in order takes well over half the adventure's win bonuses.
    EXPECT_GT(Sum(prices), LevelManager::MaxLevel / 2 * WinDialog::WinBonus);
    EXPECT_GT(prices.back(), 10 * 2 * WinDialog::WinBonus) << "the last alone is more than ten good levels";
}

TEST(PriceCurve, TheFirstSkinComesEarlyAndTheLastOneLate) {
    std::vector<int> prices = ShopPrices<SkinInfo>("Players");
    ASSERT_GE(prices.size(), 3u);
    std::sort(prices.begin(), prices.end());
    EXPECT_LE(prices.front(), 2 * WinDialog::WinBonus);
    EXPECT_GT(prices.back(), 10 * WinDialog::WinBonus);
}

// Each weapon the shop sells dearer than another reaches at least as far and strikes at least as
// quickly, and beats it in one of reach, pace or trail, so every purchase is an upgrade.
TEST(PriceCurve, EveryDearerWeaponIsAnUpgradeOverEveryCheaperOne) {
    std::vector<WeaponInfo> weapons = Resources::LoadAll<WeaponInfo>("Weapons");
    ASSERT_GE(weapons.size(), 4u);
    std::sort(weapons.begin(), weapons.end(),
              [](const WeaponInfo& a, const WeaponInfo& b) { return a.Price < b.Price; });
    for (size_t dear = 1; dear < weapons.size(); ++dear)
        for (size_t cheap = 0; cheap < dear; ++cheap) {
            const WeaponInfo& d = weapons[dear];
            const WeaponInfo& c = weapons[cheap];
            const std::string pair = d.ID + " over " + c.ID;
            EXPECT_GE(d.Range, c.Range) << pair;
            EXPECT_GE(d.StrikeSpeed, c.StrikeSpeed) << pair;
            EXPECT_GE(d.UsingTrailder, c.UsingTrailder) << pair;
            EXPECT_TRUE(d.Range > c.Range || d.StrikeSpeed > c.StrikeSpeed || (d.UsingTrailder && !c.UsingTrailder))
                << pair << " is no better in anything";
        }
}
