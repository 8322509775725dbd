#pragma once
#include <string>
#include <vector>

#include "platform/base/event_log.h"
#include "platform/base/json.h"

// Records every event-log line emitted while it lives, so a test can assert on what the engine
// logged (scene loads, taps, prefs, log lines) without a file.
class EventCapture {
public:
    EventCapture() {
        id_ = EventLog::AddListener([this](const Json& line) { lines.push_back(line); });
    }
    ~EventCapture() { EventLog::RemoveListener(id_); }
    EventCapture(const EventCapture&) = delete;
    EventCapture& operator=(const EventCapture&) = delete;

    // Every captured line whose "event" is `event`, in the order logged.
    std::vector<Json> Of(const std::string& event) const {
        std::vector<Json> out;
        for (const Json& l : lines)
            if (l.value("event", "") == event) out.push_back(l);
        return out;
    }
    // Texts of the `log` lines at that level ("info", "warning", "error").
    std::vector<std::string> Logs(const std::string& level) const {
        std::vector<std::string> out;
        for (const Json& l : Of("log"))
            if (l.value("level", "") == level) out.push_back(l.value("text", ""));
        return out;
    }
    void Clear() { lines.clear(); }

    std::vector<Json> lines;

private:
    int id_ = 0;
};
