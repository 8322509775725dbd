/*
 * Turns script text into a list of checked commands without running any of them, and holds the
 * number and event-field comparisons that go with it. ParseScript looks each name up in the
 * command table, splits the line as the entry asks and lets the entry's check fill in the parsed
 * parts. The table must therefore be filled before parsing. Parsing stops at the first bad line,
 * with the commands before it already in the output.
 */
#include "platform/driver/script.h"

#include <cmath>
#include <cstdlib>
#include <sstream>

#include "platform/driver/driver_commands.h"

namespace {
std::string Trimmed(std::string s) {
    auto b = s.find_first_not_of(" \t");
    // A string of nothing but blanks becomes empty here, since substr would throw on npos.
    s = b == std::string::npos ? "" : s.substr(b);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.pop_back();
    return s;
}
}  // namespace

bool ScriptNumber(const std::string& s, double& out) {
    char* end = nullptr;
    out = std::strtod(s.c_str(), &end);
    // strtod also accepts "nan" and "inf", hence the finite test, and an empty string would
    // otherwise pass as 0. The output is written even when the result is false.
    return !s.empty() && *end == '\0' && std::isfinite(out) && out >= 0 && out <= MaxScriptNumber;
}

bool EventFieldMatches(const Json& f, const std::string& want) {
    if (f.is_string()) return f.get<std::string>() == want;
    if (f.is_number()) {
        char* end = nullptr;
        double w = std::strtod(want.c_str(), &end);
        // Compared as numbers, so "3" and "3.0" both match a logged 3.
        return !want.empty() && *end == '\0' && std::abs(f.get<double>() - w) <= 1e-6;
    }
    return f.dump() == want;
}

bool ParseScript(const std::string& text, std::vector<ScriptCommand>& out, std::string& error) {
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        if (line.size() > MaxScriptLineBytes) {
            error = "script line " + std::to_string(number) + ": longer than the limit of " +
                    std::to_string(MaxScriptLineBytes) + " bytes";
            return false;
        }
        ScriptCommand c;
        c.line = number;
        // The name is read from the uncut line first, because only its table entry tells whether a
        // '#' starts a comment.
        std::istringstream(line) >> c.name;
        const DriverCommand* command = DriverCommands::Find(c.name);
        // A command whose argument is the rest of the line (a network answer) keeps any '#' in it.
        bool whole = command && command->restIsOneArgument;
        std::istringstream words(whole ? line : line.substr(0, line.find('#')));
        // Blank and comment-only lines end here, though they have been counted, so error messages
        // keep the file's numbering.
        if (!(words >> c.name)) continue;
        if (whole) {
            std::string rest;
            std::getline(words, rest);
            rest = Trimmed(rest);
            if (!rest.empty()) c.args = {rest};
        } else {
            std::string w;
            while (words >> w) c.args.push_back(w);
        }
        std::string why;
        // A reserved name without an entry passes unchecked and is still added to the output.
        if (command && command->check)
            why = command->check(c);
        else if (!command && !DriverCommands::IsReserved(c.name))
            why = "unknown command \"" + c.name + "\"";
        if (!why.empty()) {
            error = "script line " + std::to_string(number) + ": " + why;
            return false;
        }
        out.push_back(std::move(c));
    }
    return true;
}
