#pragma once
#include <cstdio>
#include <string>

// The game's log: info, warning and error lines. Every line is a `log` event, so tests and outside
// checks can assert on the game's messages. The terminal (stderr) is for a person: it gets each
// warning and error text once, as "warning: …" or "error: …" on one line, however often the game
// logs it; info lines reach it only when verbose (`--verbose`).
class Log {
public:
    static void Info(const std::string& text);
    static void Warning(const std::string& text);
    static void Error(const std::string& text);

    // Info lines on the terminal too (as "info: …", every one of them).
    static void SetVerbose(bool verbose);
    // Where terminal lines go: stderr unless a test hands in a file (nullptr: back to stderr).
    static void SetTerminal(std::FILE* file);
    // Forgets which warnings and errors the terminal has shown, so they show again.
    static void ForgetShown();

    // The one-line form a text takes on the terminal: "LEVEL: text", line breaks and other control
    // characters as blanks.
    static std::string TerminalLine(const char* level, const std::string& text);
};
