/*
 * Keeps the allowed range of each registered store key and tests a store's text against them,
 * stopping at the first entry, in key order, that falls outside.
 */
#include "platform/replay/replay_store_rules.h"

#include <map>
#include <utility>

#include "platform/base/json.h"

namespace {
// A function-local static is built on first use, so rules added while other files' statics start
// up find it ready.
std::map<std::string, std::pair<int, int>>& Rules() {
    static std::map<std::string, std::pair<int, int>> rules;
    return rules;
}
}  // namespace

void ReplayStoreRules::AddIntRange(const std::string& key, int min, int max) { Rules()[key] = {min, max}; }

std::string ReplayStoreRules::Check(const std::string& storeText) {
    Json j = Json::parse(storeText, nullptr, false);
    // Text that does not parse or has no "int" object passes.
    if (j.is_discarded() || !j.is_object() || !j.contains("int") || !j["int"].is_object()) return "";
    for (const auto& [key, range] : Rules()) {
        auto it = j["int"].find(key);
        if (it == j["int"].end() || !it->is_number_integer()) continue;
        const long long v = it->get<long long>();
        if (v < range.first || v > range.second)
            return "the int entry \"" + key + "\" holds " + std::to_string(v) + ", outside " +
                   std::to_string(range.first) + " to " + std::to_string(range.second);
    }
    return "";
}
