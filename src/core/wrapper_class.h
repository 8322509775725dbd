#pragma once
#include "platform/base/json.h"

// The stored record of one persisted value: a JSON object whose single member "value" holds it,
// e.g. {"value":250}. It is the only form ValueWraper keys are ever written in.
template <class T>
struct WrapperClass {
    T value{};
};

template <class T>
void to_json(Json& j, const WrapperClass<T>& w) {
    j = Json{{"value", w.value}};
}

template <class T>
void from_json(const Json& j, WrapperClass<T>& w) {
    j.at("value").get_to(w.value);
}
