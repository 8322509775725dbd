#pragma once
#include "server/run_verifier.h"

// The verifier of a server that cannot play runs back yet: it refuses every run, so that nothing
// reaches a board unproven.
class UnavailableVerifier : public RunVerifier {
public:
    RunVerdict Verify(std::string_view runBytes) const override;
};
