/*
 * Turns each log call into a `log` event, and also prints warnings, errors and, while the info
 * echo is on, info lines to stderr with their level in brackets.
 */
#include "platform/base/log.h"

#include <cstdio>

#include "platform/base/event_log.h"

namespace {
bool echoInfo = false;

void Write(const char* level, const std::string& text, bool echo) {
    EventLog::Emit("log", {{"level", level}, {"text", text}});
    if (echo) std::fprintf(stderr, "[%s] %s\n", level, text.c_str());
}
}  // namespace

void Log::Info(const std::string& text) { Write("info", text, echoInfo); }
void Log::Warning(const std::string& text) { Write("warning", text, true); }
void Log::Error(const std::string& text) { Write("error", text, true); }
void Log::SetEchoInfo(bool echo) { echoInfo = echo; }
