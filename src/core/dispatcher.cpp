#include "core/dispatcher.h"

#include <utility>

namespace Qarvel::Patterns {

std::map<EventID, Event<Object*>>& Dispatcher::actionDic() {
    static std::map<EventID, Event<Object*>> dic;
    return dic;
}

Event<Object*>* Dispatcher::Find(EventID eventID) {
    auto& dic = actionDic();
    auto it = dic.find(eventID);
    return it == dic.end() ? nullptr : &it->second;
}

void Dispatcher::RegisterListener(EventID eventID, const void* token, Callback callback) {
    actionDic()[eventID].Subscribe(token, std::move(callback));
}

void Dispatcher::RemoveListener(EventID eventID, const void* token) {
    if (auto* e = Find(eventID)) e->Unsubscribe(token);
}

void Dispatcher::PostEvent(EventID eventID, Object* paramet) {
    if (auto* e = Find(eventID)) e->Raise(paramet);
}

int Dispatcher::ListenerCount(EventID eventID) {
    auto* e = Find(eventID);
    return e ? e->Count() : 0;
}

void Dispatcher::Reset() { actionDic().clear(); }

}  // namespace Qarvel::Patterns
