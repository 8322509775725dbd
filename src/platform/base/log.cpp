#include "platform/base/log.h"

#include <unordered_set>

#include "platform/base/event_log.h"

namespace {
// A game that logs many different warnings (a text with a changing number in it, every frame)
// must not fill the terminal or the memory: past this many distinct texts the terminal is told
// once that the rest are in the event log only.
constexpr size_t MaxShownTexts = 500;

struct State {
    bool verbose = false;
    std::FILE* terminal = nullptr;          // nullptr = stderr
    std::unordered_set<std::string> shown;  // "level text" of every warning and error shown
    bool fullNoticeShown = false;
};
State& S() {
    static State s;
    return s;
}

void Print(const std::string& line) {
    std::FILE* f = S().terminal ? S().terminal : stderr;
    std::fputs((line + "\n").c_str(), f);
    std::fflush(f);
}

// Warnings and errors: the first time a text comes, it is shown.
void ShowOnce(const char* level, const std::string& text) {
    State& s = S();
    std::string key = std::string(level) + " " + text;
    if (s.shown.count(key)) return;
    if (s.shown.size() >= MaxShownTexts) {
        if (!s.fullNoticeShown)
            Print("warning: more warnings and errors than the terminal shows; the event log (--events) has them all");
        s.fullNoticeShown = true;
        return;
    }
    s.shown.insert(std::move(key));
    Print(Log::TerminalLine(level, text));
}
}  // namespace

std::string Log::TerminalLine(const char* level, const std::string& text) {
    std::string line = std::string(level) + ": ";
    line.reserve(line.size() + text.size());
    for (char c : text) line.push_back(static_cast<unsigned char>(c) < 0x20 || c == 0x7f ? ' ' : c);
    return line;
}

void Log::Info(const std::string& text) {
    EventLog::Emit("log", {{"level", "info"}, {"text", text}});
    if (S().verbose) Print(TerminalLine("info", text));
}
void Log::Warning(const std::string& text, Reader reader) {
    EventLog::Emit("log", {{"level", "warning"}, {"text", text}});
    if (reader == ForPerson || S().verbose) ShowOnce("warning", text);
}
void Log::Error(const std::string& text, Reader reader) {
    EventLog::Emit("log", {{"level", "error"}, {"text", text}});
    if (reader == ForPerson || S().verbose) ShowOnce("error", text);
}

void Log::SetVerbose(bool verbose) { S().verbose = verbose; }
void Log::SetTerminal(std::FILE* file) { S().terminal = file; }
void Log::ForgetShown() {
    S().shown.clear();
    S().fullNoticeShown = false;
}
