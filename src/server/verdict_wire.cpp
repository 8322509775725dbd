/*
 * Gives a verdict its one-line JSON form and reads it back. Text that is not a JSON object, lacks
 * a member or holds one of the wrong type yields no verdict at all instead of a half-filled one.
 */
#include "server/verdict_wire.h"

#include <nlohmann/json.hpp>

#include "server/refusal_code.h"

namespace {

using Json = nlohmann::json;

// The order is the format: ReadScores takes the figures back by position, so both must change
// together.
Json ScoresJson(const RunScores& s) { return Json::array({s.Kills, s.BestWave, s.CoinsEarned, s.Wins}); }

bool ReadScores(const Json& j, RunScores& s) {
    if (!j.is_array() || j.size() != 4) return false;
    for (const Json& figure : j)
        if (!figure.is_number_integer()) return false;
    s = {j[0].get<int64_t>(), j[1].get<int64_t>(), j[2].get<int64_t>(), j[3].get<int64_t>()};
    return true;
}

}  // namespace

std::string VerdictLine(const RunVerdict& verdict) {
    Json line{{"refusal", RefusalCode(verdict.Refusal)},
              {"reason", verdict.Reason},
              {"claimed", ScoresJson(verdict.Claimed)},
              {"proven", ScoresJson(verdict.Proven)},
              {"key", verdict.RunKey}};
    // Invalid UTF-8 is replaced instead of throwing, and newlines inside strings are escaped, so
    // the one raw newline ends the answer.
    return line.dump(-1, ' ', false, Json::error_handler_t::replace) + "\n";
}

std::optional<RunVerdict> VerdictFromLine(const std::string& line) {
    Json j = Json::parse(line, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return std::nullopt;
    RunVerdict verdict;
    if (!j.contains("refusal") || !j["refusal"].is_string() || !j.contains("reason") || !j["reason"].is_string() ||
        !j.contains("key") || !j["key"].is_string() || !ReadScores(j.value("claimed", Json()), verdict.Claimed) ||
        !ReadScores(j.value("proven", Json()), verdict.Proven))
        return std::nullopt;
    verdict.Refusal = RefusalFromCode(j["refusal"].get<std::string>());
    verdict.Reason = j["reason"].get<std::string>();
    verdict.RunKey = j["key"].get<std::string>();
    return verdict;
}
