#pragma once
#include "placeholders/pending_call.h"
#include "platform/object/behaviour.h"

// The boss duel of every tenth level. Not built yet: starting it is only recorded.
class BossSceneController : public Behaviour {
public:
    void StartBossGame() { PendingCall("BossSceneController.StartBossGame"); }
};
