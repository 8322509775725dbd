#pragma once
#include "platform/object/behaviour.h"
#include "platform/base/event_log.h"

// The pause dialog over the battle. Its panel is not built yet: opening it is only recorded.
class PauseDialog : public Behaviour {
public:
    void Show() { EventLog::Emit("pending", Json{{"call", "PauseDialog.Show"}}); }
};
