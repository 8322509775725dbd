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
