#pragma once
#include <optional>
#include <string>

#include "server/run_verifier.h"

// A verdict as one line of JSON, the way a verifier process answers the server that sent it a run.
std::string VerdictLine(const RunVerdict& verdict);
// The verdict of such a line; none when the line is not one.
std::optional<RunVerdict> VerdictFromLine(const std::string& line);
