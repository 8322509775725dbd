#pragma once
// JSON for records, the store and the event log. Diagnostics on so a malformed asset names its field.
#ifndef JSON_DIAGNOSTICS
#define JSON_DIAGNOSTICS 1
#endif
#include <nlohmann/json.hpp>

using Json = nlohmann::json;
