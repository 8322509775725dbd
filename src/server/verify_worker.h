#pragma once
#include "server/run_verifier.h"

// The loop of a verifier process (sidestrike-server --verify-worker): reads runs from standard
// input, each as its length in decimal, a newline and its bytes, and answers each with one verdict
// line (VerdictLine) on standard output, until the input ends. Whatever the game prints while it
// plays goes to standard error, so the answers stay whole. Returns the exit code.
int RunVerifyWorker(const RunVerifier& verifier);
