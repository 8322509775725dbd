#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "server/run_verifier.h"
#include "server/server_options.h"

// The whole score server process: reads the options, opens and migrates the database, starts the
// verification workers and serves HTTP until SIGINT or SIGTERM. Returns the exit code (2 for bad
// options, 1 when the database or the port cannot be had).
int RunScoreServer(const std::vector<std::string>& args, const RunVerifier& verifier);
// The same with the verifier made from the options once they are read (the shipped server's pool
// of verifier processes, which takes --verifiers and --verify-seconds).
int RunScoreServer(const std::vector<std::string>& args,
                   const std::function<std::unique_ptr<RunVerifier>(const ServerOptions&)>& makeVerifier);
