/*
 * Answers the dependency check through the service pump and keeps the collection switch in one
 * process-wide flag that starts off.
 */
#include "platform/services/analytics.h"

#include "platform/base/event_log.h"
#include "platform/services/service_pump.h"

namespace {
bool& Collecting() {
    static bool on = false;
    return on;
}
}  // namespace

void Analytics::CheckAndFixDependencies(std::function<void(DependencyStatus)> done) {
    // Posted, so done does not run inside the caller's own call; an empty done is accepted.
    ServicePump::Post([done = std::move(done)] {
        if (done) done(DependencyStatus::Available);
    });
}

void Analytics::SetAnalyticsCollectionEnabled(bool enabled) {
    Collecting() = enabled;
    EventLog::Emit("analytics", {{"collection", enabled}});
}

bool Analytics::isCollectionEnabled() { return Collecting(); }
void Analytics::Reset() { Collecting() = false; }
