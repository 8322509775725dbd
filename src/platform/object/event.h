#pragma once
#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

// A multicast event: an ordered list of (target, method) delegates. Unsubscribing removes the first
// entry equal to the given pair; raising walks a snapshot, so handlers may subscribe or unsubscribe
// while it runs (the change applies from the next raise). Plain callables can be added with a token
// that identifies them for removal.
template <class... Args>
class Event {
public:
    template <class T>
    void Subscribe(T* target, void (T::*method)(Args...)) {
        Add(Entry{target, Key(method), [target, method](Args... a) { (target->*method)(a...); }});
    }
    template <class T>
    void Unsubscribe(T* target, void (T::*method)(Args...)) {
        Remove(target, Key(method));
    }

    // A free callable; `token` (any address the caller owns) identifies it for Unsubscribe.
    void Subscribe(const void* token, std::function<void(Args...)> fn) {
        Add(Entry{token, MethodKey{}, std::move(fn)});
    }
    void Unsubscribe(const void* token) { Remove(token, MethodKey{}); }

    // Removes every delegate whose target is `target` (used when an object dies).
    void UnsubscribeAll(const void* target) {
        auto next = std::make_shared<std::vector<Entry>>();
        for (const Entry& e : *list_)
            if (e.target != target) next->push_back(e);
        list_ = std::move(next);
    }

    void Raise(Args... args) const {
        auto snapshot = list_;  // keeps the walked list alive even if a handler replaces ours
        for (const Entry& e : *snapshot) e.fn(args...);
    }

    int Count() const { return static_cast<int>(list_->size()); }
    void Clear() { list_ = std::make_shared<std::vector<Entry>>(); }

private:
    using MethodKey = std::array<unsigned char, 2 * sizeof(void*)>;
    struct Entry {
        const void* target;
        MethodKey method;
        std::function<void(Args...)> fn;
    };

    template <class M>
    static MethodKey Key(M method) {
        static_assert(sizeof(M) <= sizeof(MethodKey), "method pointer too large for an event key");
        MethodKey k{};
        std::memcpy(k.data(), &method, sizeof(M));
        return k;
    }
    // Subscription replaces the list instead of editing it, so a raise in progress is unaffected.
    void Add(Entry e) {
        auto next = std::make_shared<std::vector<Entry>>(*list_);
        next->push_back(std::move(e));
        list_ = std::move(next);
    }
    void Remove(const void* target, const MethodKey& method) {
        for (size_t i = 0; i < list_->size(); ++i) {
            const Entry& e = (*list_)[i];
            if (e.target == target && e.method == method) {
                auto next = std::make_shared<std::vector<Entry>>(*list_);
                next->erase(next->begin() + static_cast<long>(i));
                list_ = std::move(next);
                return;
            }
        }
    }

    std::shared_ptr<const std::vector<Entry>> list_ = std::make_shared<std::vector<Entry>>();
};
