#pragma once
#include <array>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <type_traits>
#include <vector>

#include "core/event_id.h"
#include "platform/object/object.h"

namespace Qarvel::Patterns {

// The global event bus: per EventID an ordered list of callbacks taking one object. It outlives
// every scene, so each owner removes its listener before it is destroyed. A post walks a snapshot
// of the list: a callback may register or remove listeners (even itself) while it runs, and the
// change applies from the next post. A callback that throws ends the walk and the failure reaches
// the poster. A listener whose engine object died without removing itself is dropped (with a
// warning) instead of being called.
class Dispatcher {
public:
    using Callback = std::function<void(Object*)>;

    // Appends (target, method); the same pair registered twice is called twice.
    template <class T, class M>
    static void RegisterListener(EventID eventID, T* target, void (M::*method)(Object*)) {
        M* self = static_cast<M*>(target);
        Entry e{self, Key(method), [self, method](Object* o) { (self->*method)(o); }, {}, false};
        if constexpr (std::is_base_of_v<Object, T>) {
            e.alive = Ref<Object>(static_cast<Object*>(target));
            e.guarded = true;
        }
        Add(eventID, std::move(e));
    }
    // Removes the first entry equal to (target, method); nothing when there is none.
    template <class T, class M>
    static void RemoveListener(EventID eventID, T* target, void (M::*method)(Object*)) {
        Remove(eventID, static_cast<M*>(target), Key(method));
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
    using MethodKey = std::array<unsigned char, 2 * sizeof(void*)>;
    struct Entry {
        const void* target;
        MethodKey method;
        Callback fn;
        Ref<Object> alive;     // the target as an engine object, when it is one
        bool guarded = false;  // alive is meaningful
    };
    using List = std::vector<Entry>;

    template <class M>
    static MethodKey Key(M method) {
        static_assert(sizeof(M) <= sizeof(MethodKey), "method pointer too large for a listener key");
        MethodKey k{};
        std::memcpy(k.data(), &method, sizeof(M));
        return k;
    }
    static void Add(EventID eventID, Entry entry);
    static void Remove(EventID eventID, const void* target, const MethodKey& method);

    // Created empty on first use and kept for the whole process; an emptied list stays in it. Lists
    // are replaced, never edited, so a post in progress keeps walking the one it started with.
    static std::map<EventID, std::shared_ptr<const List>>& actionDic();
};

}  // namespace Qarvel::Patterns
