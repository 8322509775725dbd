#include "platform/backends/headless/headless_driver.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>

#include "platform/app/application.h"
#include "platform/base/event_log.h"
#include "platform/app/game_loop.h"
#include "platform/app/presenter.h"
#include "platform/backends/headless/driver_commands.h"
#include "platform/backends/headless/script.h"
#include "platform/app/screen.h"
#include "platform/input/input.h"
#include "platform/app/pref_store.h"
#include "platform/time/time.h"

namespace {
constexpr float FrameSeconds = 1.0f / 60.0f;
// Without a script or --seconds the driver still ends: ten minutes of game time.
constexpr double DefaultLimit = 600;

struct Stop {};

// Drives frames and remembers the events logged since the last `until`, so `tap left` followed by
// `until strike` sees a strike that happened inside the tap's own frame.
class Driver {
public:
    explicit Driver(const AppOptions& o) : options(o) {
        limit = o.seconds ? *o.seconds : DefaultLimit;
        listener = EventLog::AddListener([this](const Json& line) { backlog.push_back(line); });
    }
    ~Driver() { EventLog::RemoveListener(listener); }

    void Step() {
        if (Application::isQuitting() || Time::realtimeAsDouble() >= limit - 1e-9) throw Stop{};
        GameLoop::Frame(FrameSeconds);  // the presenter draws at its end
    }
    void Advance(double seconds) {
        long frames = static_cast<long>(seconds / FrameSeconds + 0.5);
        for (long i = 0; i < frames; ++i) Step();
    }
    void TapAt(Vector2 topLeft) {
        Vector2 p{topLeft.x, Screen::height() - 1 - topLeft.y};
        Input::PointerDown(p);
        Step();
        Input::PointerUp(p);
        // The release gets a frame of its own, so a tap that follows at once is a new press and
        // not part of this one.
        Step();
    }

    static bool Matches(const Json& line, const ScriptCommand& c) { return EventLineMatches(line, c.event, c.fields); }
    // Consumes the backlog up to and including the first match.
    bool TakeMatch(const ScriptCommand& c) {
        for (size_t i = 0; i < backlog.size(); ++i) {
            if (Matches(backlog[i], c)) {
                backlog.erase(backlog.begin(), backlog.begin() + static_cast<long>(i) + 1);
                return true;
            }
        }
        return false;
    }

    std::string Run(const ScriptCommand& c) {
        const auto& a = c.args;
        if (c.name == "wait") {
            Advance(c.seconds);
        } else if (c.name == "tap") {
            if (a.size() == 1)
                TapAt({Screen::width() * (a[0] == "left" ? 0.25f : 0.75f), Screen::height() * 0.5f});
            else
                TapAt({std::stof(a[0]), std::stof(a[1])});
        } else if (c.name == "key") {
            KeyCode k = *Input::KeyFromName(a[0]);
            Input::KeyDown(k);
            Step();
            Input::KeyUp(k);
            Step();  // as with taps: the release has its own frame
        } else if (c.name == "click") {
            auto at = WidgetQuery::FindClickable(a[0]);
            if (!at) return "click " + a[0] + ": no active, visible widget with that name";
            EventLog::Emit("click", {{"name", a[0]}});
            TapAt({at->x, Screen::height() - 1 - at->y});
        } else if (c.name == "until") {
            double deadline = Time::realtimeAsDouble() + c.timeout;
            while (!TakeMatch(c)) {
                if (Time::realtimeAsDouble() >= deadline - 1e-9) {
                    std::string what = c.event;
                    for (auto& [k, v] : c.fields) what += " " + k + "=" + v;
                    return "until " + what + ": not logged within " + Trim(c.timeout) + " s";
                }
                Step();
            }
        } else if (c.name == "pref") {
            // Scenario set-up: put the store in a known state (coins, unlocked levels, ...).
            const std::string& key = a[1];
            if (a[0] == "int")
                PrefStore::SetInt(key, std::stoi(a[2]));
            else if (a[0] == "float")
                PrefStore::SetFloat(key, std::stof(a[2]));
            else if (a[0] == "string") {
                std::string text;
                for (size_t i = 2; i < a.size(); ++i) text += (i > 2 ? " " : "") + a[i];
                PrefStore::SetString(key, text);
            } else
                PrefStore::DeleteKey(key);
        } else if (c.name == "quit") {
            throw Stop{};
        } else if (c.name == "screenshot" && !DriverCommands::Find(c.name)) {
            return GameLoop::presenter()->SavePng(a[0]);
        } else if (const auto* h = DriverCommands::Find(c.name)) {
            return (*h)(a);
        }
        // ads, net, clock, autoplay with no subsystem listening yet: accepted and ignored.
        return "";
    }

    static std::string Trim(double v) {
        std::ostringstream s;
        s << v;
        return s.str();
    }

    const AppOptions& options;
    double limit = DefaultLimit;
    int listener = 0;
    std::vector<Json> backlog;
};

bool ReadScript(const std::string& path, std::string& text, std::string& error) {
    if (path == "-") {
        std::ostringstream s;
        s << std::cin.rdbuf();
        text = s.str();
        return true;
    }
    std::ifstream f(path);
    if (!f) {
        error = "cannot read the script \"" + path + "\"";
        return false;
    }
    std::ostringstream s;
    s << f.rdbuf();
    text = s.str();
    return true;
}
}  // namespace

int RunHeadless(const AppOptions& options, Presenter& presenter) {
    std::vector<ScriptCommand> script;
    std::string error;
    if (!options.script.empty()) {
        std::string text;
        if (!ReadScript(options.script, text, error) || !ParseScript(text, script, error)) {
            std::fprintf(stderr, "sidestrike: %s\n", error.c_str());
            return 1;
        }
    }
    int code = 0;
    {
        // Listening before boot, so `until scene name=...` also sees the first scene.
        Driver driver(options);
        GameLoop::SetPresenter(&presenter);
        if (!GameLoop::Boot(options, error)) {
            std::fprintf(stderr, "sidestrike: %s\n", error.c_str());
            return 1;
        }
        try {
            for (const auto& c : script) {
                std::string why;
                try {
                    why = driver.Run(c);
                } catch (const std::exception& e) {
                    why = c.name + " failed: " + e.what();  // a command handler's fault is still one line
                }
                if (!why.empty()) {
                    std::fprintf(stderr, "sidestrike: script line %d: %s\n", c.line, why.c_str());
                    code = 1;
                    break;
                }
            }
            // Without a script the game runs until --seconds (or the default limit) or a quit.
            if (code == 0 && script.empty()) driver.Advance(driver.limit);
        } catch (const Stop&) {
        }
    }
    GameLoop::Shutdown();
    return code;
}
