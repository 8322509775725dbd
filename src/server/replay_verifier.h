#pragma once
#include "server/run_verifier.h"

// The verifier that plays a submitted replay with the game's own code, headless, in this process,
// and proves the run's scores from what the game did between the replay's `watch-from` step (where
// the run's scene began) and its end (the run's result): enemies killed in an adventure battle,
// the furthest endless wave, the coins the run paid and the level won. The session before the run
// proves nothing: it was credited with earlier runs, or never sent. The game is one global state,
// so runs play one at a time in a process (a lock); WorkerPoolVerifier plays several at once in
// processes of their own.
class ReplayVerifier : public RunVerifier {
public:
    RunVerdict Verify(std::string_view runBytes) const override;
};
