#pragma once
#include <string>
#include <vector>

#include "server/run_verifier.h"

// The whole score server process: reads the options, opens and migrates the database, starts the
// verification workers and serves HTTP until SIGINT or SIGTERM. Returns the exit code (2 for bad
// options, 1 when the database or the port cannot be had).
int RunScoreServer(const std::vector<std::string>& args, const RunVerifier& verifier);
