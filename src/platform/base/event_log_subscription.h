#pragma once
#include <utility>

#include "platform/base/event_log.h"

// An event-log listener held by its owner: Listen starts (or replaces) it, Stop ends it, and so does
// the owner's end, so a component that listens while enabled cannot leave a listener behind.
class EventLogSubscription {
public:
    EventLogSubscription() = default;
    EventLogSubscription(const EventLogSubscription&) = delete;
    EventLogSubscription& operator=(const EventLogSubscription&) = delete;
    ~EventLogSubscription() { Stop(); }

    void Listen(EventLog::Listener listener) {
        Stop();
        id_ = EventLog::AddListener(std::move(listener));
    }
    void Stop() {
        if (id_ >= 0) EventLog::RemoveListener(id_);
        id_ = -1;
    }

private:
    int id_ = -1;
};
