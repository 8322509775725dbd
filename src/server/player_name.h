#pragma once
#include <string>

// The rule for a name shown on the boards: 1 to 24 characters of ASCII letters, digits, spaces and
// "-_.", not starting or ending with a space. Returns "" when `name` keeps it, else why not.
std::string PlayerNameProblem(const std::string& name);
