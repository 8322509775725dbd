#pragma once
#include <map>
#include <string>
#include <vector>

// One parsed line of a driver script.
struct ScriptCommand {
    int line = 0;
    std::string name;               // wait, tap, key, click, until, pref, ads, net, clock, autoplay, screenshot, quit
    std::vector<std::string> args;  // the words after the name
    // `until` only:
    std::string event;
    std::map<std::string, std::string> fields;
    double timeout = 30;  // seconds
    double seconds = 0;   // `wait`
};

// Reads and checks a whole script before anything runs, so a typo on line 40 fails at once.
// Returns false with `error` naming the line.
bool ParseScript(const std::string& text, std::vector<ScriptCommand>& out, std::string& error);
