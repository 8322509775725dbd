#pragma once
#include <functional>
#include <map>

#include "core/event_id.h"
#include "platform/event.h"
#include "platform/object.h"

namespace Qarvel::Patterns {

// The global event bus: per EventID an ordered list of callbacks taking one object. It outlives
// every scene, so each owner removes its listener before it is destroyed. A post walks a snapshot
// of the list: a callback may register or remove listeners (even itself) while it runs, and the
// change applies from the next post. A callback that throws ends the walk and the failure reaches
// the poster.
class Dispatcher {
public:
    using Callback = std::function<void(Object*)>;

    // Appends (target, method); the same pair registered twice is called twice.
    template <class T, class M>
    static void RegisterListener(EventID eventID, T* target, void (M::*method)(Object*)) {
        actionDic()[eventID].Subscribe(static_cast<M*>(target), method);
    }
    // Removes the first entry equal to (target, method); nothing when there is none.
    template <class T, class M>
    static void RemoveListener(EventID eventID, T* target, void (M::*method)(Object*)) {
        if (auto* e = Find(eventID)) e->Unsubscribe(static_cast<M*>(target), method);
    }

    // A free callable, identified for removal by `token` (any address the caller owns).
    static void RegisterListener(EventID eventID, const void* token, Callback callback);
    static void RemoveListener(EventID eventID, const void* token);

    // Calls every callback of the event in registration order; nothing when none was ever registered.
    static void PostEvent(EventID eventID, Object* paramet = nullptr);

    // Callbacks registered for the event (0 when it has no list).
    static int ListenerCount(EventID eventID);
    // Forgets every registration: the process-start state (tests).
    static void Reset();

private:
    // Created empty on first use and kept for the whole process; an emptied list stays in it.
    static std::map<EventID, Event<Object*>>& actionDic();
    static Event<Object*>* Find(EventID eventID);
};

}  // namespace Qarvel::Patterns
