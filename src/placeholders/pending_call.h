#pragma once
#include "platform/base/event_log.h"

// Marks a call into a part of the game that is not built yet: the call is logged as a `pending`
// event {call} so a run shows what it would have done, and nothing else happens.
inline void PendingCall(const char* call) { EventLog::Emit("pending", Json{{"call", call}}); }
