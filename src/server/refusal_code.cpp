/*
 * Translates refusals to words and back by searching one table in both directions, so the two
 * functions cannot disagree about an entry.
 */
#include "server/refusal_code.h"

#include <array>
#include <utility>

namespace {

const std::array<std::pair<RunRefusal, const char*>, 7>& Codes() {
    static const std::array<std::pair<RunRefusal, const char*>, 7> codes{{
        {RunRefusal::None, "none"},
        {RunRefusal::Malformed, "malformed"},
        {RunRefusal::UnknownVersion, "unknown_version"},
        {RunRefusal::NotReproducible, "not_reproducible"},
        {RunRefusal::ClaimsExceedProof, "claims_exceed_proof"},
        {RunRefusal::Unavailable, "verifier_unavailable"},
        {RunRefusal::Duplicate, "duplicate"},
    }};
    return codes;
}

}  // namespace

std::string RefusalCode(RunRefusal refusal) {
    for (const auto& [value, code] : Codes())
        if (value == refusal) return code;
    // Reached only by a value the table does not list.
    return "malformed";
}

RunRefusal RefusalFromCode(const std::string& code) {
    for (const auto& [value, word] : Codes())
        if (code == word) return value;
    // An unlisted word, the empty one included, still reads as a refusal and not as None.
    return RunRefusal::Malformed;
}
