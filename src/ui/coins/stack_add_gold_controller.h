#pragma once
#include <deque>

#include "platform/object/behaviour.h"
#include "platform/object/object.h"
#include "platform/time/routine.h"

// Credits coin rewards one coin at a time, so every coin display counts up; amounts that arrive
// during a count-up wait in a queue. Nothing accepted is lost: whatever is still owed is credited
// at once when the controller is disabled (its scene unloads) and when the application quits or
// goes to the background, and what an accepted amount still owes is kept in the store (OwedCoins),
// so a game killed mid-count is paid at its next start. A count-up saves the store once, when it
// has counted everything; its coin steps alone do not.
class StackAddGoldController : public Behaviour {
public:
    static inline Ref<StackAddGoldController> Instance;
    static constexpr float CoinStep = 0.02f;  // seconds of game time per coin

    void AddCoin(int coin);
    // Coins accepted but not yet credited.
    int Owed() const;

    std::deque<int> coinStack;  // waiting amounts, first in first out
    int currentCoin = 0;        // the amount being counted up now
    bool isAddingCoin = false;
    int coinRevune = 0;  // coins of the running amount not yet credited

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Check();
    Routine AddCoinRoutine(int amount);
    // Credits the rest of the running amount and every queued one, and stops counting.
    void CreditOwed();
    void Application_OnApplicationQuit();
    void Application_OnApplicationPause(bool paused);

    RoutineHandle routine_;
};
