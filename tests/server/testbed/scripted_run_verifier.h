#pragma once
#include "server/run_verifier.h"

// A test double for the replay player, used only by the server's tests: a "run" is a small JSON
// script that says what it claims and what playing it back would give, e.g.
//   {"double": "scripted-run", "version": 1, "nonce": "a1",
//    "claim": {"kills": 12, "best_wave": 0, "coins_earned": 36, "wins": 1},
//    "replay": {"kills": 12, "best_wave": 0, "coins_earned": 36, "wins": 1}, "delay_ms": 0}
// "replay": "diverges" stands for a run that does not reproduce; a version other than 1 for a run
// of another game version; anything that is not such a script is garbage. It proves nothing.
class ScriptedRunVerifier : public RunVerifier {
public:
    RunVerdict Verify(std::string_view runBytes) const override;
};
