#pragma once
#include <optional>
#include <string>
#include <type_traits>
#include <utility>

#include "core/wrapper_class.h"
#include "platform/app/pref_store.h"
#include "platform/base/json.h"
#include "platform/object/event.h"

// Reports, once per distinct text, a ValueWraper key whose stored text is not a value record.
void ReportUnreadableValue(const std::string& saveKey, const std::string& storedText,
                           std::optional<std::string>& lastReported);
// The int a stored number stands for: one beyond an int's range reads as the nearest int, one with
// a fraction truncated, each with a warning naming the key (once per distinct text); no number
// gives nothing.
std::optional<int> StoredInt(const std::string& saveKey, const Json& value, const std::string& storedText,
                             std::optional<std::string>& lastReported);

// One persisted value bound to a preference key, stored as the compact JSON of a WrapperClass<T>.
// Nothing is cached: every read goes to the store, so two wrappers on one key always agree. A key
// that is absent reads as the default, which is not written back.
template <class T>
class ValueWraper {
public:
    ValueWraper(std::string keySave, T defaultValue)
        : DeafaultValue(std::move(defaultValue)), SaveKey(std::move(keySave)) {}
    // Subscribers hold on to the wrapper's address, so it never moves.
    ValueWraper(const ValueWraper&) = delete;
    ValueWraper& operator=(const ValueWraper&) = delete;

    // The stored value; the default while the key is absent or its text is unreadable (tampered
    // store), in which case a warning names the key.
    T Value() const {
        if (!PrefStore::HasKey(SaveKey)) return DeafaultValue;
        std::string text = PrefStore::GetString(SaveKey);
        if (std::optional<T> v = Parse(text, SaveKey, lastUnreadable_)) return std::move(*v);
        ReportUnreadableValue(SaveKey, text, lastUnreadable_);
        return DeafaultValue;
    }

    // Stores the value and raises OnChanged, also when it equals the old one. Does not flush: the
    // store saves itself shortly after any change.
    void SetValue(const T& value) {
        PrefStore::SetString(SaveKey, StoredForm(value));
        OnChanged.Raise(value);
    }

    // The stored text a value would be written as, e.g. {"value":true}.
    static std::string StoredForm(const T& value) {
        Json record = WrapperClass<T>{value};
        return record.dump(-1, ' ', false, Json::error_handler_t::replace);
    }

    // Raised with the new value after every SetValue. Owners that can die unsubscribe on
    // disable or destroy: the wrappers live for the whole process.
    Event<T> OnChanged;

    T DeafaultValue;      // read while the key is absent
    std::string SaveKey;  // the preference key

private:
    static std::optional<T> Parse(const std::string& text, const std::string& key,
                                  std::optional<std::string>& lastReported) {
        Json j = Json::parse(text, nullptr, false);
        if (j.is_discarded() || !j.is_object() || !j.contains("value")) return std::nullopt;
        if constexpr (std::is_same_v<T, int>) {
            if (!j["value"].is_number()) return std::nullopt;
            return StoredInt(key, j["value"], text, lastReported);
        }
        try {
            return j.get<WrapperClass<T>>().value;
        } catch (const Json::exception&) {
            return std::nullopt;
        }
    }

    mutable std::optional<std::string> lastUnreadable_;  // the bad text already warned about
};
