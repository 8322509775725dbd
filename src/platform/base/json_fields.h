#pragma once
#include "platform/base/json.h"

// Authored records leave fields out to keep their defaults: reads `key` into `out` only when it is
// present and not null. A present field of the wrong type still throws, so the loader names it.
template <class T>
void ReadOptional(const Json& j, const char* key, T& out) {
    if (auto it = j.find(key); it != j.end() && !it->is_null()) it->get_to(out);
}
