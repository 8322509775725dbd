#include "platform/base/event_log.h"

#include <cerrno>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace {
struct State {
    std::FILE* file = nullptr;
    bool ownsFile = false;
    std::string path;     // as given to OpenFile
    std::string failure;  // why the file stopped taking lines; "" while every line is written
    std::vector<std::pair<int, EventLog::Listener>> listeners;
    int nextId = 1;
    double t = 0;
    long frame = 0;
};
State& S() {
    static State s;
    return s;
}

// The fewest decimal digits that read back as exactly `f`.
std::string ShortestDigits(float f) {
    char digits[32];
#if defined(__cpp_lib_to_chars)
    auto r = std::to_chars(digits, digits + sizeof digits, f);
    return std::string(digits, r.ptr);
#else
    // Standard libraries without floating-point to_chars (libc++ 13): the first precision whose
    // correctly rounded digits read back as the same float.
    for (int precision = 1; precision < 9; ++precision) {
        std::snprintf(digits, sizeof digits, "%.*g", precision, static_cast<double>(f));
        if (std::strtof(digits, nullptr) == f) return digits;
    }
    std::snprintf(digits, sizeof digits, "%.9g", static_cast<double>(f));
    return digits;
#endif
}

// The game's values are mostly floats, widened to double on their way into JSON, where they would
// print as 0.4000000059604645. A number that is exactly a float takes the float's shortest digits
// instead, as the double nearest them (which prints with the same digits); any other double stays.
Json FloatsShortened(const Json& j) {
    if (j.is_object() || j.is_array()) {
        Json out = j;
        for (auto& v : out) v = FloatsShortened(v);
        return out;
    }
    if (!j.is_number_float()) return j;
    double v = j.get<double>();
    if (!std::isfinite(v) || std::fabs(v) > FLT_MAX || static_cast<double>(static_cast<float>(v)) != v) return j;
    return Json(std::strtod(ShortestDigits(static_cast<float>(v)).c_str(), nullptr));
}
}  // namespace

std::string EventLog::Text(const Json& line) {
    return FloatsShortened(line).dump(-1, ' ', false, Json::error_handler_t::replace);
}

void EventLog::Emit(const char* event, Json fields) {
    State& s = S();
    if (!s.file && s.listeners.empty()) return;
    Json line = Json::object();
    line["t"] = std::round(s.t * 1000.0) / 1000.0;
    line["frame"] = s.frame;
    line["event"] = event;
    if (fields.is_object())
        for (auto& [k, v] : fields.items()) line[k] = std::move(v);
    if (s.file && s.failure.empty()) {
        std::string text = Text(line);
        text.push_back('\n');
        // A full disk or a closed pipe loses lines: the first failure is kept for the run's end
        // (a run whose log is incomplete must not pass), and nothing more is tried.
        errno = 0;
        if (std::fwrite(text.data(), 1, text.size(), s.file) != text.size() || std::fflush(s.file) != 0)
            s.failure = errno ? std::strerror(errno) : "the write failed";
    }
    // Listeners may remove themselves while being called: walk a copy.
    auto snapshot = s.listeners;
    for (auto& [id, fn] : snapshot) fn(line);
}

bool EventLog::OpenFile(const std::string& path) {
    CloseFile();
    State& s = S();
    s.path = path;
    s.failure.clear();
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
    if (s.file) {
        errno = 0;
        const bool closed = s.ownsFile ? std::fclose(s.file) == 0 : std::fflush(s.file) == 0;
        if (!closed && s.failure.empty()) s.failure = errno ? std::strerror(errno) : "the file did not close";
    }
    s.file = nullptr;
    s.ownsFile = false;
}

std::string EventLog::WriteFailure() {
    const State& s = S();
    if (s.failure.empty()) return "";
    const std::string where = s.path == "-" ? "on standard output" : "\"" + s.path + "\"";
    return "cannot write the event log " + where + ": " + s.failure;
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
