#pragma once
#include <string>

// The game's log: info, warning and error lines. Every line is also a `log` event, so tests and
// outside checks can assert on the game's messages; warnings and errors also go to stderr.
class Log {
public:
    static void Info(const std::string& text);
    static void Warning(const std::string& text);
    static void Error(const std::string& text);

    // Windowed play echoes info lines to stderr too; the headless driver keeps stdout clean.
    static void SetEchoInfo(bool echo);
};
