#pragma once
#include "placeholders/pending_call.h"
#include "platform/object/behaviour.h"
#include "platform/object/object.h"

// Leaderboards and the other mobile services. Not built yet: opening the leaderboard is only
// recorded.
class ServicePlug : public Behaviour {
public:
    static inline Ref<ServicePlug> Instance;

    void ShowLeaderBoard() { PendingCall("ServicePlug.ShowLeaderBoard"); }

protected:
    void Awake() override { Instance = this; }
};
