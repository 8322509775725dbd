#include "platform/backends/headless/headless_driver.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "platform/app/application.h"
#include "platform/app/game_loop.h"
#include "platform/app/pref_store.h"
#include "platform/app/presenter.h"
#include "platform/app/screen.h"
#include "platform/audio/audio_clip.h"
#include "platform/backends/headless/driver_commands.h"
#include "platform/backends/headless/script.h"
#include "platform/input/input.h"
#include "platform/time/time.h"

namespace {
constexpr float FrameSeconds = 1.0f / 60.0f;
// Without a script or --seconds the driver still ends: ten minutes of game time.
constexpr double DefaultLimit = 600;
constexpr int DragFrames = 12;  // frames a `drag` moves over between its press and its release

struct Stop {
    bool limit = false;  // the time limit, not a quit, ended the run
};

// Drives frames for the script's commands, which it finds in the command table.
class Driver : public DriverControl {
public:
    explicit Driver(const AppOptions& o) : options(o) { limit = o.seconds ? *o.seconds : DefaultLimit; }

    void Step() override {
        if (Application::isQuitting()) throw Stop{};
        if (Time::realtimeAsDouble() >= limit - 1e-9) throw Stop{true};
        GameLoop::Frame(FrameSeconds);  // the presenter draws at its end
    }
    void Advance(double seconds) override {
        long frames = static_cast<long>(seconds / FrameSeconds + 0.5);
        for (long i = 0; i < frames; ++i) Step();
    }
    void TapAt(Vector2 topLeft) override {
        Vector2 p{topLeft.x, Screen::height() - 1 - topLeft.y};
        Input::PointerDown(p);
        Step();
        Input::PointerUp(p);
        // The release gets a frame of its own, so a tap that follows at once is a new press and
        // not part of this one.
        Step();
    }
    void DragAlong(Vector2 from, Vector2 to) override {
        auto screen = [](Vector2 topLeft) { return Vector2{topLeft.x, Screen::height() - 1 - topLeft.y}; };
        Input::PointerDown(screen(from));
        Step();
        // A finger's pace: a swipe across half the screen in a fifth of a second, so the paged view
        // sees both the drag and its speed.
        for (int i = 1; i <= DragFrames; ++i) {
            float k = static_cast<float>(i) / DragFrames;
            Input::PointerMove(screen({from.x + (to.x - from.x) * k, from.y + (to.y - from.y) * k}));
            Step();
        }
        Input::PointerUp(screen(to));
        Step();
    }
    [[noreturn]] void Quit() override { throw Stop{}; }

    std::string Run(const ScriptCommand& c) {
        const DriverCommand* command = DriverCommands::Find(c.name);
        // A reserved command whose subsystem is not in this build: accepted and ignored.
        if (!command || !command->run) return "";
        return command->run(*this, c);
    }

    const AppOptions& options;
    double limit = DefaultLimit;
};

std::string Seconds(double s) {
    std::ostringstream o;
    o << s;
    return o.str();
}

bool ReadScript(const std::string& path, std::string& text, std::string& error) {
    if (path == "-") {
        std::ostringstream s;
        s << std::cin.rdbuf();
        text = s.str();
        return true;
    }
    std::error_code ec;
    std::ifstream f;
    if (!std::filesystem::is_directory(path, ec)) f.open(path);
    if (!f.is_open()) {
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
    AudioClip::RenderOnDemand(true);  // no audio device reads samples here
    {
        Driver driver(options);
        GameLoop::SetPresenter(&presenter);
        if (!GameLoop::Boot(options, error)) {
            std::fprintf(stderr, "sidestrike: %s\n", error.c_str());
            return 1;
        }
        const ScriptCommand* running = nullptr;
        try {
            for (const auto& c : script) {
                running = &c;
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
        } catch (const Stop& stop) {
            // A script cut short by the limit did not do what it says: that is no success.
            if (stop.limit && running) {
                std::fprintf(stderr, "sidestrike: script line %d: cut by the time limit of %s s with commands left\n",
                             running->line, Seconds(driver.limit).c_str());
                code = 1;
            }
        }
    }
    GameLoop::Shutdown();
    if (PrefStore::LastSaveFailed()) {
        // The game played on, but what it would remember is lost: the run must not pass as a success.
        std::fprintf(stderr, "sidestrike: progress not saved: the last save of \"%s\" failed\n",
                     PrefStore::Path().c_str());
        if (code == 0) code = 1;
    }
    return code;
}
