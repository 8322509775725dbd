/*
 * Forwards one bus event to funEvent, registering in Awake and removing the same registration in
 * OnDestroy.
 */
#include "core/observer_listener.h"

namespace Qarvel::Patterns {

void ObserverListener::OnCallBack(Object* /*obj*/) { funEvent.Raise(); }

void ObserverListener::Awake() {
    registeredID_ = eventID;
    registered_ = true;
    Dispatcher::RegisterListener(registeredID_, this, &ObserverListener::OnCallBack);
}

void ObserverListener::OnDestroy() {
    // Without an earlier Awake there is no registration to remove.
    if (!registered_) return;
    registered_ = false;
    Dispatcher::RemoveListener(registeredID_, this, &ObserverListener::OnCallBack);
}

}  // namespace Qarvel::Patterns
