#pragma once
#include "placeholders/pending_call.h"
#include "platform/object/behaviour.h"
#include "platform/base/event_log.h"

// The win dialog (coins, stars, next level). Not built yet: opening it is only recorded.
class WinDialog : public Behaviour {
public:
    void Show(int coin) { EventLog::Emit("pending", Json{{"call", "WinDialog.Show"}, {"coin", coin}}); }
};
