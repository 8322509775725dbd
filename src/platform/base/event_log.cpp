#include "platform/base/event_log.h"

#include <utility>

namespace {
struct State {
    std::FILE* file = nullptr;
    bool ownsFile = false;
    std::vector<std::pair<int, EventLog::Listener>> listeners;
    int nextId = 1;
    double t = 0;
    long frame = 0;
};
State& S() {
    static State s;
    return s;
}
}  // namespace

void EventLog::Emit(const char* event, Json fields) {
    State& s = S();
    if (!s.file && s.listeners.empty()) return;
    Json line = Json::object();
    line["t"] = std::round(s.t * 1000.0) / 1000.0;
    line["frame"] = s.frame;
    line["event"] = event;
    if (fields.is_object())
        for (auto& [k, v] : fields.items()) line[k] = std::move(v);
    if (s.file) {
        std::string text = line.dump(-1, ' ', false, Json::error_handler_t::replace);
        text.push_back('\n');
        std::fwrite(text.data(), 1, text.size(), s.file);
        std::fflush(s.file);
    }
    // Listeners may remove themselves while being called: walk a copy.
    auto snapshot = s.listeners;
    for (auto& [id, fn] : snapshot) fn(line);
}

bool EventLog::OpenFile(const std::string& path) {
    CloseFile();
    State& s = S();
    if (path == "-") {
        s.file = stdout;
        s.ownsFile = false;
        return true;
    }
    s.file = std::fopen(path.c_str(), "w");
    s.ownsFile = s.file != nullptr;
    return s.file != nullptr;
}

void EventLog::CloseFile() {
    State& s = S();
    if (s.file && s.ownsFile) std::fclose(s.file);
    else if (s.file) std::fflush(s.file);
    s.file = nullptr;
    s.ownsFile = false;
}

int EventLog::AddListener(Listener listener) {
    State& s = S();
    int id = s.nextId++;
    s.listeners.emplace_back(id, std::move(listener));
    return id;
}

void EventLog::RemoveListener(int id) {
    auto& l = S().listeners;
    for (auto it = l.begin(); it != l.end(); ++it)
        if (it->first == id) {
            l.erase(it);
            return;
        }
}

void EventLog::SetClock(double realSeconds, long frame) {
    S().t = realSeconds;
    S().frame = frame;
}

bool EventLog::HasSinks() { return S().file || !S().listeners.empty(); }
