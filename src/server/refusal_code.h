#pragma once
#include <string>

#include "server/run_verifier.h"

// The word a refusal is stored and answered under ("malformed", "unknown_version", …).
std::string RefusalCode(RunRefusal refusal);
RunRefusal RefusalFromCode(const std::string& code);
