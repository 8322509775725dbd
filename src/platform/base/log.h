#pragma once
#include <cstdio>
#include <string>

// The game's log: info, warning and error lines. Every line is a `log` event, so tests and outside
// checks can assert on the game's messages. The terminal (stderr) is for a person, and shows only
// what a person must act on: the warnings and errors logged ForPerson (no display, no sound device,
// a save that failed). With `--verbose` it shows every line. Either way a warning or error text
// shows once, as "warning: …" or "error: …" on one line, however often it is logged.
class Log {
public:
    // Who must read a warning or error: whoever reads the event log (the game's own lines), or
    // also the person at the terminal.
    enum Reader { ForLog, ForPerson };

    static void Info(const std::string& text);
    static void Warning(const std::string& text, Reader reader = ForLog);
    static void Error(const std::string& text, Reader reader = ForLog);

    // Every line on the terminal too: info lines as "info: …", every one of them, and the
    // warnings and errors that are not ForPerson.
    static void SetVerbose(bool verbose);
    // Where terminal lines go: stderr unless a test hands in a file (nullptr: back to stderr).
    static void SetTerminal(std::FILE* file);
    // Forgets which warnings and errors the terminal has shown, so they show again.
    static void ForgetShown();

    // The one-line form a text takes on the terminal: "LEVEL: text", line breaks and other control
    // characters as blanks.
    static std::string TerminalLine(const char* level, const std::string& text);
};
