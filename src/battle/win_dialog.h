#pragma once
#include "battle/pending_call.h"
#include "platform/behaviour.h"
#include "platform/event_log.h"

// The win dialog (coins, stars, next level). Not built yet: opening it is only recorded.
class WinDialog : public Behaviour {
public:
    void Show(int coin) { EventLog::Emit("pending", Json{{"call", "WinDialog.Show"}, {"coin", coin}}); }
};
