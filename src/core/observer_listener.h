#pragma once
#include "core/dispatcher.h"
#include "core/event_id.h"
#include "platform/object/behaviour.h"
#include "platform/object/event.h"

namespace Qarvel::Patterns {

// A scene component that turns one bus event into the calls authored on it: registered while the
// component exists (from creation to destruction), it invokes funEvent on every post of eventID.
class ObserverListener : public Behaviour {
public:
    // Ignores the posted object and invokes funEvent.
    void OnCallBack(Object* obj);

    EventID eventID = EventID::GameOver;  // the event to listen for, set in the scene
    Event<> funEvent;                     // the calls to make, authored in the scene

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    // The event actually registered, so a later change of eventID cannot leave a stale listener.
    EventID registeredID_ = EventID::GameOver;
    bool registered_ = false;
};

}  // namespace Qarvel::Patterns
