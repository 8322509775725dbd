#pragma once
#include <utility>

#include "core/dispatcher.h"

class Behaviour;

namespace Qarvel::Patterns {

// The Dispatcher's register and remove written from a behaviour's side. In the method form the
// behaviour is the delegate's target (what a callback bound to `this` means); in the callable form
// it plays no part and the token identifies the callable.
class DispatcherExtension {
public:
    template <class T, class M>
    static void RegisterListener(T* behaviour, EventID eventID, void (M::*method)(Object*)) {
        Dispatcher::RegisterListener(eventID, behaviour, method);
    }
    template <class T, class M>
    static void RemoveListener(T* behaviour, EventID eventID, void (M::*method)(Object*)) {
        Dispatcher::RemoveListener(eventID, behaviour, method);
    }

    static void RegisterListener(const Behaviour* /*behaviour*/, EventID eventID, const void* token,
                                 Dispatcher::Callback callback) {
        Dispatcher::RegisterListener(eventID, token, std::move(callback));
    }
    static void RemoveListener(const Behaviour* /*behaviour*/, EventID eventID, const void* token) {
        Dispatcher::RemoveListener(eventID, token);
    }
};

}  // namespace Qarvel::Patterns
