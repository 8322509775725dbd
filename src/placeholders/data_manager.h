#pragma once
#include "placeholders/pending_call.h"
#include "platform/base/event_log.h"

// The ads layer's play counters. Not built yet: counting a play is only recorded.
class DataManager {
public:
    static void AddPlayTimes(int count) {
        EventLog::Emit("pending", Json{{"call", "DataManager.AddPlayTimes"}, {"count", count}});
    }
};
