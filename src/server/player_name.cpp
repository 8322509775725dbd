/*
 * Checks a proposed name in a fixed order, length first, then characters, then its two ends, and
 * returns the first broken rule as a sentence.
 */
#include "server/player_name.h"

namespace {

constexpr size_t LongestName = 24;

bool NameCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ' ' || c == '-' ||
           c == '_' || c == '.';
}

}  // namespace

std::string PlayerNameProblem(const std::string& name) {
    if (name.empty()) return "a name needs at least one character";
    if (name.size() > LongestName) return "a name has at most " + std::to_string(LongestName) + " characters";
    for (char c : name)
        if (!NameCharacter(c)) return "a name holds only letters, digits, spaces and - _ .";
    // front() and back() need a non-empty string, which the first check has ensured.
    if (name.front() == ' ' || name.back() == ' ') return "a name does not start or end with a space";
    return "";
}
