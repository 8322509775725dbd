/*
 * Raises stored numbers that already stand at or just below INT_MAX and expects each to end
 * exactly there. One table holds the cases, and one parameterized test runs each in the same
 * order: arrange the value, raise it through the game's own component, read it back. Most cases
 * concern the coin balance, the others counters kept in the preference store. The helpers make a
 * component and tick the world, since several raises are spread over frames.
 */
#include <climits>
#include <functional>
#include <string>

#include "battle/game_manager.h"
#include "core/game_info.h"
#include "core/store_keys.h"
#include "endless/endless_dialog.h"
#include "endless/endless_scene_controller.h"
#include "meta/achiement_item.h"
#include "meta/reward_ui_controller.h"
#include "platform/app/pref_store.h"
#include "platform/object/game_object.h"
#include "platform/object/world.h"
#include "platform/services/ads_service.h"
#include "platform/ui/text.h"
#include "services/ad_manager_vantor.h"
#include "services/ads_manager.h"
#include "services/data_manager.h"
#include "shop/shop_scene_controller.h"
#include "support/game_fixture.h"
#include "ui/coins/stack_add_gold_controller.h"
#include "ui/dialogs/lose_dialog.h"
#include "ui/dialogs/win_dialog.h"
#include "ui/hud/gameplay_ui.h"

namespace {
// One way the balance or a stored counter is raised: the state just below the limit, the raise,
// and where the result is read.
struct RaiseCase {
    const char* path;
    std::function<void()> arrange;  // puts the value a little under INT_MAX
    std::function<void()> raise;    // raises it by more than is left, through the game's own path
    std::function<int()> read;
};

// Lets gtest print a case by its path instead of dumping the bytes of the struct.
std::ostream& operator<<(std::ostream& os, const RaiseCase& c) { return os << c.path; }

// Only 7 are left, so even the smallest raise used with it, 10, would pass the limit. Counters
// that go up by one start at INT_MAX itself.
constexpr int NearTheLimit = INT_MAX - 7;

// The fixture's frame ticking, for the table's free functions.
void Frames(int frames) {
    for (int i = 0; i < frames; ++i) World::Get().Tick(1 / 60.f);
}

int Coins() { return GameInfo::COIN.Value(); }
void CoinsNearTheLimit() { GameInfo::COIN.SetValue(NearTheLimit); }
// Runs a fixed 600 frames, ten seconds, and does not look at whether the count-up has ended.
void TickUntilIdle() { Frames(600); }

template <typename T>
T* Make(const char* name) {
    // The frame ticked after creation lets the new component start before a case uses it.
    T* t = GameObject::Create(name)->AddComponent<T>();
    Frames(1);
    return t;
}

// The table is built before any fixture exists, so each entry holds functions and not values. They
// touch the game only when the test body calls them.
const RaiseCase Cases[] = {
    {"the count-up of a result dialog (and its x2)", CoinsNearTheLimit,
     [] {
         Make<StackAddGoldController>("StackAddGoldController")->AddCoin(500);
         TickUntilIdle();
     },
     Coins},
    {"the count-up's owed coins paid at once on the way out", CoinsNearTheLimit,
     [] {
         auto* gold = Make<StackAddGoldController>("StackAddGoldController");
         // Two debts of INT_MAX would overflow when added, so the owed sum is tested as well as
         // the balance. After three frames the count-up is still under way, and destroying the
         // object must pay the rest.
         gold->AddCoin(INT_MAX);
         gold->AddCoin(INT_MAX);
         Frames(3);
         Destroy(gold->gameObject());
         Frames(1);
     },
     Coins},
    {"the gift or free coins owed to the pop-up",
     [] {
         CoinsNearTheLimit();
         // The debt is only stored here; CreditPendingReward then moves it to the balance without
         // any pop-up being made.
         PrefStore::SetInt(RewardUIController::PendingKey, 1000);
     },
     [] { RewardUIController::CreditPendingReward(); }, Coins},
    {"the pop-up's owed amount", [] { PrefStore::SetInt(RewardUIController::PendingKey, NearTheLimit); },
     [] { Make<RewardUIController>("RewardUI")->Reward(1000); },
     [] { return PrefStore::GetInt(RewardUIController::PendingKey); }},
    {"an achievement's claim", CoinsNearTheLimit,
     [] {
         auto* row = Make<AchiementItem>("AchiementItem");
         row->Id = 0;
         row->Money = 100;
         row->OnClickMoney();
     },
     Coins},
    {"the shop's video", CoinsNearTheLimit,
     [] { Make<ShopSceneController>("ShopSceneController")->Rewarded1000CoinsCallBack(); }, Coins},
    {"the floating coins of a kill", CoinsNearTheLimit,
     [] {
         auto* ui = Make<GameplayUI>("GameplayUI");
         ui->coinEffectText = GameObject::Create("coinEffectText")->AddComponent<Text>();
         ui->AddCoinWithEffect(150);
         TickUntilIdle();
     },
     Coins},
    {"the endless result and its x2",
     [] {
         CoinsNearTheLimit();
         // The result depends on the waves reached, so ten are stored before the dialog is shown.
         // Its first payment and the doubling both go to the same balance.
         GameInfo::EndlessWave.SetValue(10);
     },
     [] {
         auto* dialog = Make<EndlessDialog>("EndlessDialog");
         dialog->Show();
         dialog->DoubleCoinsCallBack();
     },
     Coins},
    {"the play count", [] { PrefStore::SetInt(StoreKeys::PlayTimes, NearTheLimit); },
     [] { Make<DataManager>("DataManager")->AddPlayTimes(10); },
     [] { return PrefStore::GetInt(StoreKeys::PlayTimes); }},
    {"the free-ad number", [] { PrefStore::SetInt(StoreKeys::FreeAdsNumber, NearTheLimit); },
     [] { Make<DataManager>("DataManager")->AddFreeAdNumber(10); },
     [] { return PrefStore::GetInt(StoreKeys::FreeAdsNumber); }},
    {"the double-coin videos watched", [] { PrefStore::SetInt(StoreKeys::DoubleCoins, INT_MAX); },
     [] {
         Make<LoseDialog>("LoseDialog");
         auto* ads = Make<AdManagerVantor>("AdManagerVantor");
         // Set before the ad reports its end, so that the finished video is counted as a doubling
         // of the lose dialog's coins.
         LogicM::isDoubleCoinsLose = true;
         ads->OnAdFinished("rewardedVideo", ShowResult::Finished);
     },
     [] { return PrefStore::GetInt(StoreKeys::DoubleCoins); }},
    {"the interstitial requests", [] { GameInfo::AdsShowCount.SetValue(INT_MAX); },
     [] {
         auto* ads = Make<Qarvel::ADS::AdsManager>("AdsManager");
         // Lets AllowShowFullTime seconds pass before the request, turned into frames at 60 a
         // second, with ten frames over for rounding.
         Frames(static_cast<int>(Qarvel::ADS::AdsManager::AllowShowFullTime * 60) + 10);
         ads->ShowFull();
     },
     [] { return GameInfo::AdsShowCount.Value(); }},
    {"the kills", [] { PrefStore::SetInt(StoreKeys::KillEnemies, INT_MAX); },
     [] { Make<GameManager>("GameManager")->OnEnemyDead(nullptr); },
     [] { return PrefStore::GetInt(StoreKeys::KillEnemies); }},
    {"the endless waves started", [] { PrefStore::SetInt(StoreKeys::EndlessWa, INT_MAX); },
     [] { Make<EndlessSceneController>("EndlessSceneController")->CreateWave(); },
     [] { return PrefStore::GetInt(StoreKeys::EndlessWa); }},
    {"the wins", [] { PrefStore::SetInt(StoreKeys::WinCount, INT_MAX); }, [] { Make<WinDialog>("WinDialog")->Show(0); },
     [] { return PrefStore::GetInt(StoreKeys::WinCount); }},
};

class CountersAtTheLimit : public GameFixture, public ::testing::WithParamInterface<RaiseCase> {};
}  // namespace

TEST_P(CountersAtTheLimit, StopAtTheIntLimitInsteadOfWrapping) {
    const RaiseCase& c = GetParam();
    // The value must be in place before the raise, because that step also creates the component
    // that works on it.
    c.arrange();
    c.raise();
    EXPECT_EQ(c.read(), INT_MAX) << c.path;
}

INSTANTIATE_TEST_SUITE_P(Table, CountersAtTheLimit, ::testing::ValuesIn(Cases));
