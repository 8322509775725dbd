/*
 * Keeps one listener list per event behind a shared pointer and changes it by copy: Add and Remove
 * build a new vector, then swap it into the map slot. PostEvent holds the old pointer while it
 * calls out, so callbacks can re-enter these functions without disturbing its walk. Dead engine
 * targets are noticed during that walk and pruned after it.
 */
#include "core/dispatcher.h"

#include <string>
#include <utility>

#include "platform/base/log.h"

namespace Qarvel::Patterns {
namespace {
const char* NameOf(EventID id) {
    switch (id) {
        case EventID::GameOver:
            return "GameOver";
        case EventID::GamePause:
            return "GamePause";
        case EventID::GameStart:
            return "GameStart";
        case EventID::EnemyDead:
            return "EnemyDead";
    }
    return "?";
}
}  // namespace

std::map<EventID, std::shared_ptr<const Dispatcher::List>>& Dispatcher::actionDic() {
    static std::map<EventID, std::shared_ptr<const List>> dic;
    return dic;
}

void Dispatcher::Add(EventID eventID, Entry entry) {
    auto& slot = actionDic()[eventID];
    // The slot is null the first time an event is used, because operator[] has just created it.
    auto next = slot ? std::make_shared<List>(*slot) : std::make_shared<List>();
    next->push_back(std::move(entry));
    slot = std::move(next);
}

void Dispatcher::Remove(EventID eventID, const void* target, const MethodKey& method) {
    auto& dic = actionDic();
    auto it = dic.find(eventID);
    if (it == dic.end() || !it->second) return;
    const List& list = *it->second;
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i].target == target && list[i].method == method) {
            // Only the first match goes, so a pair added twice needs two removals; the others keep
            // their order.
            auto next = std::make_shared<List>(list);
            next->erase(next->begin() + static_cast<long>(i));
            it->second = std::move(next);
            return;
        }
    }
}

void Dispatcher::RegisterListener(EventID eventID, const void* token, Callback callback) {
    Add(eventID, Entry{token, MethodKey{}, std::move(callback), {}, false});
}

void Dispatcher::RemoveListener(EventID eventID, const void* token) { Remove(eventID, token, MethodKey{}); }

void Dispatcher::PostEvent(EventID eventID, Object* paramet) {
    auto& dic = actionDic();
    auto it = dic.find(eventID);
    if (it == dic.end() || !it->second) return;
    std::shared_ptr<const List> snapshot = it->second;  // stays alive whatever the callbacks change
    bool sawDead = false;
    for (const Entry& e : *snapshot) {
        // Tested right before each call, so a target destroyed by an earlier callback of the same
        // post is skipped too.
        if (e.guarded && !e.alive) {
            sawDead = true;
            continue;
        }
        e.fn(paramet);
    }
    if (!sawDead) return;
    // Calling a destroyed owner would touch freed memory; forget it and say so once.
    auto current = dic.find(eventID);
    // Looked up again because a callback may have called Reset, which erases the slot and
    // invalidates the first iterator.
    if (current == dic.end() || !current->second) return;
    auto next = std::make_shared<List>();
    int dropped = 0;
    // Filters the current list, not the snapshot, to keep the callbacks' own changes: if A, dead B
    // was walked and A added C, the result is A, C with one dropped.
    for (const Entry& e : *current->second) {
        if (e.guarded && !e.alive)
            ++dropped;
        else
            next->push_back(e);
    }
    current->second = std::move(next);
    if (dropped > 0)
        Log::Warning(std::string("Dispatcher: ") + std::to_string(dropped) + " listener(s) of " + NameOf(eventID) +
                     " were destroyed without removing themselves; dropped");
}

int Dispatcher::ListenerCount(EventID eventID) {
    auto& dic = actionDic();
    auto it = dic.find(eventID);
    return it == dic.end() || !it->second ? 0 : static_cast<int>(it->second->size());
}

void Dispatcher::Reset() { actionDic().clear(); }

}  // namespace Qarvel::Patterns
