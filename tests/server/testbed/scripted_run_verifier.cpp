/*
 * Plays the verifier's part by reading the outcome from the run itself: Verify parses the bytes as
 * JSON, sleeps if told to, and copies the claimed and replayed figures into a verdict. Bad input
 * and scripted divergence come back as refusals. No state is kept between calls.
 */
#include "scripted_run_verifier.h"

#include <chrono>
#include <nlohmann/json.hpp>
#include <thread>

namespace {

using Json = nlohmann::json;

// Needs all four figures as non-negative integers, so 1.5, -1 or "12" fails. A failure can leave
// scores half filled, which does no harm as Verify then returns a fresh refusal.
bool ReadScores(const Json& json, RunScores& scores) {
    if (!json.is_object()) return false;
    for (const auto& [key, field] : {std::pair<const char*, int64_t RunScores::*>{"kills", &RunScores::Kills},
                                     {"best_wave", &RunScores::BestWave},
                                     {"coins_earned", &RunScores::CoinsEarned},
                                     {"wins", &RunScores::Wins}}) {
        if (!json.contains(key) || !json[key].is_number_integer() || json[key].get<int64_t>() < 0) return false;
        scores.*field = json[key].get<int64_t>();
    }
    return true;
}

RunVerdict Refused(RunRefusal refusal, const char* reason) {
    RunVerdict verdict;
    verdict.Refusal = refusal;
    verdict.Reason = reason;
    return verdict;
}

}  // namespace

RunVerdict ScriptedRunVerifier::Verify(std::string_view runBytes) const {
    Json run = Json::parse(runBytes.begin(), runBytes.end(), nullptr, false);
    if (run.is_discarded() || !run.is_object() || run.value("double", "") != "scripted-run")
        return Refused(RunRefusal::Malformed, "this is not a run");
    if (run.value("version", 0) != 1)
        return Refused(RunRefusal::UnknownVersion, "a run of a version this server does not play");
    // A slow replay, capped so a test cannot hang a worker.
    int delay = std::min(run.value("delay_ms", 0), 5000);
    if (delay > 0) std::this_thread::sleep_for(std::chrono::milliseconds(delay));
    RunVerdict verdict;
    if (!ReadScores(run.value("claim", Json()), verdict.Claimed)) return Refused(RunRefusal::Malformed, "no claim");
    // Must come before ReadScores, which would refuse the string as Malformed because it is not an
    // object.
    if (run.value("replay", Json()) == "diverges")
        return Refused(RunRefusal::NotReproducible, "played back, the run does not reach its recorded end");
    if (!ReadScores(run.value("replay", Json()), verdict.Proven)) return Refused(RunRefusal::Malformed, "no replay");
    // Claimed and Proven are not compared here: a claim of 12 kills with a replay of 10 returns
    // both figures as they are.
    return verdict;
}
