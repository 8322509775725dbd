#pragma once
#include "battle/pending_call.h"
#include "platform/behaviour.h"

// The boss duel of every tenth level. Not built yet: starting it is only recorded.
class BossSceneController : public Behaviour {
public:
    void StartBossGame() { PendingCall("BossSceneController.StartBossGame"); }
};
