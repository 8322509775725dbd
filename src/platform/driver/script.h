#pragma once
#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include "platform/base/json.h"

// One parsed line of a driver script.
struct ScriptCommand {
    int line = 0;
    std::string name;               // a command of the driver's table (driver_commands.h)
    std::vector<std::string> args;  // the words after the name, as the command's check leaves them
    // `until` only:
    std::string event;
    std::map<std::string, std::string> fields;
    double timeout = 30;  // seconds
    double seconds = 0;   // `wait`
};

// Whether one event-log line is EVENT with every `k=v` field given: strings compare as text, numbers
// by value, anything else by its JSON text. Fields is any sequence of (key, value) string pairs.
bool EventFieldMatches(const Json& field, const std::string& want);
template <class Fields>
bool EventLineMatches(const Json& line, const std::string& event, const Fields& fields) {
    auto e = line.find("event");
    if (e == line.end() || !e->is_string() || e->template get<std::string>() != event) return false;
    for (const auto& [k, v] : fields) {
        auto f = line.find(k);
        if (f == line.end() || !EventFieldMatches(*f, v)) return false;
    }
    return true;
}

// The largest number a script may write: a billion seconds is past any run, and larger ones (or
// infinity) would overflow the frame count and end a wait at once.
constexpr double MaxScriptNumber = 1e9;
// A number as scripts write it (seconds, pixels, a status): decimal, finite, from 0 to MaxScriptNumber.
bool ScriptNumber(const std::string& text, double& out);

// The longest script and script line read: far past any written by hand or by a tool (a network
// answer on one line is a few hundred bytes), short enough that an endless input (/dev/zero) is
// refused rather than read until memory runs out.
constexpr size_t MaxScriptBytes = 4 * 1024 * 1024;
constexpr size_t MaxScriptLineBytes = 256 * 1024;

// Reads and checks a whole script before anything runs, so a typo on line 40 fails at once.
// Returns false with `error` naming the line.
bool ParseScript(const std::string& text, std::vector<ScriptCommand>& out, std::string& error);
