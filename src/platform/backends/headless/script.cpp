/*
 * Turns script text into checked commands and compares logged event fields with the values a
 * script waits for. ParseScript goes line by line: it strips the comment, splits the words, and
 * hands the command to Check, which validates the arguments and stores the parsed numbers and
 * event fields in it. The first bad line ends the parse with its line number, so a caller learns
 * of a mistake before any command runs.
 */
#include "platform/backends/headless/script.h"

#include <cstdint>
#include <cmath>
#include <cstdlib>
#include <sstream>

#include "platform/input/input.h"

namespace {
// The number must fill the whole word and not be negative: "1.5" passes, while "1.5s" stops at the
// s and "-1" is below zero. The output is written even when the answer is false.
bool Number(const std::string& s, double& out) {
    char* end = nullptr;
    out = std::strtod(s.c_str(), &end);
    return !s.empty() && *end == '\0' && out >= 0;
}

// Returns an empty string for a good command, else the reason it is refused. It also fills in the
// command: seconds for wait; event, fields and time-out for until.
std::string Check(ScriptCommand& c) {
    const auto& a = c.args;
    const std::string& n = c.name;
    auto count = [&](size_t lo, size_t hi) { return a.size() >= lo && a.size() <= hi; };
    if (n == "wait") {
        if (a.size() != 1 || !Number(a[0], c.seconds)) return "wait needs one number of seconds";
    } else if (n == "tap") {
        double x, y;
        if (a.size() == 1 && (a[0] == "left" || a[0] == "right")) return "";
        if (a.size() == 2 && Number(a[0], x) && Number(a[1], y)) return "";
        return "tap needs left, right or X Y";
    } else if (n == "key") {
        if (a.size() != 1 || !Input::KeyFromName(a[0])) return "key needs one of left, right, escape, space, enter";
    } else if (n == "click") {
        if (a.size() != 1) return "click needs one widget name";
    } else if (n == "until") {
        if (a.empty()) return "until needs an event name";
        c.event = a[0];
        // With "until wave n=3 20" the event is wave, n=3 becomes a field that must equal 3, and
        // 20 is the time-out. A bare number counts only in last place, and a word starting with =
        // has no key, so it is refused.
        for (size_t i = 1; i < a.size(); ++i) {
            auto eq = a[i].find('=');
            if (eq != std::string::npos && eq > 0) {
                c.fields[a[i].substr(0, eq)] = a[i].substr(eq + 1);
            } else if (i + 1 == a.size() && Number(a[i], c.timeout)) {
            } else {
                return "until: \"" + a[i] + "\" is neither key=value nor a time-out in seconds";
            }
        }
    } else if (n == "ads") {
        if (a.size() != 1 || (a[0] != "finished" && a[0] != "skipped" && a[0] != "failed" && a[0] != "unavailable"))
            return "ads needs finished, skipped, failed or unavailable";
    } else if (n == "net") {
        double status;
        if (a.empty()) return "net needs BODY, status N or down";
        if (a[0] == "status" && !(a.size() == 2 && Number(a[1], status))) return "net status needs a number";
        if (a[0] == "down" && a.size() != 1) return "net down takes nothing more";
    } else if (n == "clock") {
        // Only the length is checked here: ten characters is a bare date such as 2026-12-23.
        if (a.size() != 1 || a[0].size() < 10) return "clock needs an ISO date and time (2026-12-23T18:30:00)";
    } else if (n == "autoplay") {
        if (a.size() != 1 || (a[0] != "on" && a[0] != "off")) return "autoplay needs on or off";
    } else if (n == "screenshot") {
        if (a.size() != 1) return "screenshot needs one file name";
    } else if (n == "pref") {
        char* end = nullptr;
        // Three or more words are let through because a string value may contain blanks and
        // arrives split; int and float then insist on exactly three.
        bool typed = a.size() >= 3 && (a[0] == "int" || a[0] == "float" || a[0] == "string");
        if (!(typed || (a.size() == 2 && a[0] == "delete")))
            return "pref needs int|float|string KEY VALUE or delete KEY";
        if (a[0] == "int") {
            long v = std::strtol(a[2].c_str(), &end, 10);
            if (a.size() != 3 || *end != '\0' || v < INT32_MIN || v > INT32_MAX) return "pref int needs a whole number";
        } else if (a[0] == "float") {
            std::strtof(a[2].c_str(), &end);
            if (a.size() != 3 || *end != '\0') return "pref float needs a number";
        }
    } else if (n == "quit") {
        if (!count(0, 0)) return "quit takes nothing more";
    } else {
        return "unknown command \"" + n + "\"";
    }
    return "";
}
}  // namespace

// Text must be equal, while numbers may differ by up to 1e-6, so a wanted "3" or "3.0" both match
// 3. Other values are compared by their JSON text, so a true flag matches "true".
bool EventFieldMatches(const Json& f, const std::string& want) {
    if (f.is_string()) return f.get<std::string>() == want;
    if (f.is_number()) {
        char* end = nullptr;
        double w = std::strtod(want.c_str(), &end);
        return !want.empty() && *end == '\0' && std::abs(f.get<double>() - w) <= 1e-6;
    }
    return f.dump() == want;
}

// Commands are appended to the output, and those read before a bad line stay in it when the result
// is false.
bool ParseScript(const std::string& text, std::vector<ScriptCommand>& out, std::string& error) {
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        // A network answer may itself hold '#', so `net` lines keep everything.
        std::string first;
        std::istringstream(line) >> first;
        std::string body = first == "net" ? line : line.substr(0, line.find('#'));
        ScriptCommand c;
        c.line = number;
        // `net BODY` keeps its body as written (it may hold blanks).
        std::istringstream words(body);
        // A blank line, or one holding only a comment, has no first word and is skipped, though it
        // still counts towards the line numbers in messages.
        if (!(words >> c.name)) continue;
        if (c.name == "net") {
            std::string rest;
            std::getline(words, rest);
            // Only the blanks around the body go, along with the carriage return of a Windows line
            // ending; those inside it stay. An empty body leaves no arguments, which Check
            // refuses.
            auto b = rest.find_first_not_of(" \t");
            rest = b == std::string::npos ? "" : rest.substr(b);
            while (!rest.empty() && (rest.back() == ' ' || rest.back() == '\t' || rest.back() == '\r')) rest.pop_back();
            if (rest == "down")
                c.args = {"down"};
            else if (rest.rfind("status", 0) == 0) {
                // Split into words so that "status 503" gives Check the keyword and its number
                // separately, unlike a body, which stays one argument.
                std::istringstream sw(rest);
                std::string w;
                while (sw >> w) c.args.push_back(w);
            } else if (!rest.empty())
                c.args = {rest};
        } else {
            std::string w;
            while (words >> w) c.args.push_back(w);
        }
        std::string why = Check(c);
        if (!why.empty()) {
            error = "script line " + std::to_string(number) + ": " + why;
            return false;
        }
        out.push_back(std::move(c));
    }
    return true;
}
