#pragma once
// JSON for records, the store and the event log. Every target must see the library with the same
// settings (the core precompiles it): a JSON_DIAGNOSTICS that differs between two libraries makes
// two different Json types that no longer link. To have malformed assets name their field, define
// JSON_DIAGNOSTICS=1 for the whole build (as a public compile definition of the core), not here.
#include <nlohmann/json.hpp>

using Json = nlohmann::json;
