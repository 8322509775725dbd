#pragma once
#include "placeholders/pending_call.h"
#include "platform/object/behaviour.h"
#include "platform/base/event_log.h"

// The lose dialog (revive or double for a video). Not built yet: opening it is only recorded.
class LoseDialog : public Behaviour {
public:
    void Show(int Coin) { EventLog::Emit("pending", Json{{"call", "LoseDialog.Show"}, {"coin", Coin}}); }
};
