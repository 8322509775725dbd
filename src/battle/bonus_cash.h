#pragma once
#include <string>

#include "battle/pending_call.h"
#include "platform/behaviour.h"

// The combo bonus for consecutive kills of different kinds. The kill history is kept here; the
// bonus itself is not paid yet.
class BonusCash : public Behaviour {
public:
    void ShouldVisible() { PendingCall("BonusCash.ShouldVisible"); }

    std::string ComboEnemyKilled;  // one enemy tag per kill, newest last
    int isCombo2xGiven = 0;        // kills since the last double bonus
};
