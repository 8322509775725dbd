/*
 * Moves coins from a stored debt to the balance, one by one through CreditOne or all at once
 * through PayAll, which the start-up hook uses for what an earlier run left. A debt of zero is
 * kept as a missing key.
 */
#include "core/owed_coins.h"

#include <string>

#include "core/game_info.h"
#include "core/saturating_add.h"
#include "core/store_keys.h"
#include "platform/app/game_loop.h"
#include "platform/app/pref_store.h"
#include "platform/base/log.h"

namespace OwedCoins {
namespace {
void SetOwed(int owed) {
    if (owed > 0)
        PrefStore::SetInt(StoreKeys::CountUpOwed, owed);
    else
        PrefStore::DeleteKey(StoreKeys::CountUpOwed);
}
}  // namespace

void Add(int coins) {
    if (coins <= 0) return;
    SetOwed(SaturatingAdd(Get(), coins));
    PrefStore::Save();
}

int Get() {
    const int owed = PrefStore::GetInt(StoreKeys::CountUpOwed);
    return owed > 0 ? owed : 0;
}

void CreditOne() {
    PrefStore::QuietWrites quiet;
    GameInfo::COIN.SetValue(SaturatingAdd(GameInfo::COIN.Value(), 1));
    // With nothing owed the coin is still credited and the debt stays at zero.
    if (const int owed = Get(); owed > 0) SetOwed(owed - 1);
}

void Settled(int coins) {
    if (coins <= 0 || !PrefStore::HasKey(StoreKeys::CountUpOwed)) return;
    // Settling more than is owed clears the debt: 30 owed less 50 is -20, and SetOwed then deletes
    // the key.
    SetOwed(Get() - coins);
}

int PayAll() {
    const int owed = Get();
    if (owed > 0) GameInfo::COIN.SetValue(SaturatingAdd(GameInfo::COIN.Value(), owed));
    // Tests the key, not the amount, so a stored zero or negative number goes too.
    if (PrefStore::HasKey(StoreKeys::CountUpOwed)) PrefStore::DeleteKey(StoreKeys::CountUpOwed);
    return owed;
}
}  // namespace OwedCoins

namespace {
// After the coin events' hook, so the balance paid here is logged like any other change.
static const StartupHook payWhatAnEarlierRunOwed(60, [] {
    if (const int paid = OwedCoins::PayAll(); paid > 0) {
        PrefStore::Save();
        Log::Info("Coins owed by an unfinished count-up paid: " + std::to_string(paid));
    }
});
}  // namespace
