#pragma once
#include <sstream>
#include <stdexcept>
#include <string>

#include "platform/base/json.h"

// Authored records leave fields out to keep their defaults: reads `key` into `out` only when it is
// present and not null. A present field of the wrong type still throws, so the loader names it.
template <class T>
void ReadOptional(const Json& j, const char* key, T& out) {
    if (auto it = j.find(key); it != j.end() && !it->is_null()) it->get_to(out);
}

// As ReadOptional, for a number that only plays within [lo, hi]: one outside throws naming the
// field, before a 2e9 can wrap in an int or take the machine's memory.
template <class T>
void ReadInRange(const Json& j, const char* key, T& out, T lo, T hi) {
    auto it = j.find(key);
    if (it == j.end() || it->is_null()) return;
    if (it->is_number()) {
        double v = it->template get<double>();
        if (!(v >= static_cast<double>(lo) && v <= static_cast<double>(hi))) {
            std::ostringstream why;
            why << key << " is " << it->dump() << ", outside " << lo << " to " << hi;
            throw std::out_of_range(why.str());
        }
    }
    it->get_to(out);
}

// A record must be a JSON object: `[]` or `null` would otherwise read as all defaults.
inline void RequireObject(const Json& j) {
    if (!j.is_object()) throw std::invalid_argument(std::string("the record is ") + j.type_name() + ", not an object");
}
