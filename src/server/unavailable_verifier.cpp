/*
 * Answers each run with a refusal marked Unavailable, without looking at its bytes.
 */
#include "server/unavailable_verifier.h"

RunVerdict UnavailableVerifier::Verify(std::string_view) const {
    RunVerdict verdict;
    verdict.Refusal = RunRefusal::Unavailable;
    verdict.Reason = "this server cannot play runs back yet, so it credits none";
    return verdict;
}
