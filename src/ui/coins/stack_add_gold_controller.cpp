#include "ui/coins/stack_add_gold_controller.h"

#include <string>

#include "core/game_info.h"
#include "core/owed_coins.h"
#include "core/saturating_add.h"
#include "platform/app/application.h"
#include "platform/app/pref_store.h"
#include "platform/base/log.h"

void StackAddGoldController::Awake() {
    Instance = this;
    Application::OnApplicationQuit.Subscribe(this, &StackAddGoldController::Application_OnApplicationQuit);
    Application::OnApplicationPause.Subscribe(this, &StackAddGoldController::Application_OnApplicationPause);
}

void StackAddGoldController::OnDestroy() {
    Application::OnApplicationQuit.Unsubscribe(this, &StackAddGoldController::Application_OnApplicationQuit);
    Application::OnApplicationPause.Unsubscribe(this, &StackAddGoldController::Application_OnApplicationPause);
    if (Instance.get() == this) Instance = nullptr;
}

void StackAddGoldController::OnEnable() { coinRevune = 0; }

void StackAddGoldController::OnDisable() { CreditOwed(); }

// A phone may end a backgrounded game without another word, so what is owed is paid on the way
// out; the queue and the running amount are emptied, so the later disable pays nothing twice.
void StackAddGoldController::Application_OnApplicationQuit() { CreditOwed(); }
void StackAddGoldController::Application_OnApplicationPause(bool paused) {
    if (paused) CreditOwed();
}

int StackAddGoldController::Owed() const {
    int owed = coinRevune;
    for (int c : coinStack) owed = SaturatingAdd(owed, c);
    return owed;
}

void StackAddGoldController::AddCoin(int coin) {
    coinStack.push_back(coin);
    OwedCoins::Add(coin);
    Check();
}

void StackAddGoldController::Check() {
    if (coinStack.empty() || isAddingCoin || !isActiveAndEnabled()) return;
    currentCoin = coinStack.front();
    coinStack.pop_front();
    routine_ = StartRoutine(AddCoinRoutine(currentCoin));
}

Routine StackAddGoldController::AddCoinRoutine(int amount) {
    Log::Warning("AddCoin Routine: " + std::to_string(amount));
    isAddingCoin = true;
    coinRevune = amount;
    while (coinRevune > 0) {
        OwedCoins::CreditOne();
        coinRevune -= 1;
        co_await Seconds(CoinStep);
    }
    isAddingCoin = false;
    Check();
    // The one save of a count-up, once nothing is left to count.
    if (!isAddingCoin && amount > 0) PrefStore::Save();
}

void StackAddGoldController::CreditOwed() {
    const int owed = Owed();
    if (routine_.IsRunning()) StopRoutine(routine_);
    routine_ = {};
    coinRevune = 0;
    coinStack.clear();
    isAddingCoin = false;
    if (owed != 0) GameInfo::COIN.SetValue(SaturatingAdd(GameInfo::COIN.Value(), owed));
    OwedCoins::Settled(owed);
}
