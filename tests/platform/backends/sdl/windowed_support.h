#pragma once
#include <gtest/gtest.h>
#include <unistd.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "support/process.h"

// Helpers for tests that run the real game in a window on a virtual X display.
namespace Windowed {
// The parsed lines of an event-log file written so far.
inline std::vector<nlohmann::json> Events(const std::string& file) {
    std::vector<nlohmann::json> out;
    std::stringstream lines(ReadFile(file));
    for (std::string line; std::getline(lines, line);) {
        auto j = nlohmann::json::parse(line, nullptr, false);
        if (!j.is_discarded()) out.push_back(j);
    }
    return out;
}

// Polls until `done` holds or `seconds` pass; the game runs in its own process at its own pace.
template <class F>
bool WaitFor(F done, double seconds) {
    auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < end) {
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return done();
}

inline bool Logged(const std::string& file, const std::string& text) {
    return ReadFile(file).find(text) != std::string::npos;
}

// The environment of a game on `display`: X11 video, no sound device, and under the sanitizers no
// leak checks. The windowed game is still checked for memory errors, but the X11, GL and D-Bus
// libraries that SDL loads leak at exit, some from modules already unloaded by then, so no
// suppression can name them. The in-process SDL tests and the offscreen runs keep leak checks.
inline std::vector<std::string> Environment(const std::string& display) {
    const char* asan = std::getenv("ASAN_OPTIONS");
    const std::string asanOptions =
        std::string(asan && *asan ? asan : "") + (asan && *asan ? ":" : "") + "detect_leaks=0";
    return {"DISPLAY=" + display, "SDL_VIDEODRIVER=x11", "SDL_AUDIODRIVER=dummy", "ASAN_OPTIONS=" + asanOptions};
}

// The `tap` events logged so far, in order.
inline std::vector<nlohmann::json> Taps(const std::string& events) {
    std::vector<nlohmann::json> out;
    for (auto& e : Events(events))
        if (e.value("event", "") == "tap") out.push_back(e);
    return out;
}

// Waits (up to 10 s) for the game's window to be mapped and sets `window` to its id.
inline bool FindGameWindow(const std::vector<std::string>& env, std::string& window) {
    return WaitFor(
        [&] {
            std::stringstream ids(RunAndRead({"xdotool", "search", "--name", "^Sidestrike$"}, env));
            return static_cast<bool>(ids >> window);
        },
        10);
}

// A virtual display with a window manager on it, ready when made: the server accepts clients and
// the manager has announced itself on the root window (a window mapped before that is never
// managed). Start-up is tried twice, the second time on a fresh display, since a loaded machine can
// lose either; an attempt gives up early when the manager ends. `failure` says what went wrong.
class ManagedDisplay {
public:
    ManagedDisplay(const std::filesystem::path& dir, const std::vector<std::string>& manager) {
        for (int attempt = 1; attempt <= 2 && !ready(); ++attempt) {
            const std::string tag = "-" + std::to_string(attempt);
            const std::string serverLog = (dir / ("xvfb" + tag + ".log")).string();
            const std::string managerLog = (dir / ("manager" + tag + ".log")).string();
            manager_.reset();
            display_ = std::make_unique<VirtualDisplay>(serverLog);
            if (display_->name().empty()) {
                failure += "attempt " + std::to_string(attempt) + ": no display\n" + ReadFile(serverLog);
                continue;
            }
            env_ = Environment(display_->name());
            manager_ = std::make_unique<ChildProcess>(manager, env_, managerLog);
            const bool announced = WaitFor(
                [&] {
                    return !manager_->running() ||
                           !RunAndRead({"xdotool", "search", "--maxdepth", "1", "--class", manager[0]}, env_).empty();
                },
                60);
            if (announced && manager_->running()) {
                ready_ = true;
                return;
            }
            failure += "attempt " + std::to_string(attempt) + ": the window manager " +
                       (manager_->running() ? "did not announce itself" : "ended") + "\n" + ReadFile(managerLog);
        }
    }
    ~ManagedDisplay() {
        if (manager_) manager_->Stop(5);
    }
    bool ready() const { return ready_; }
    const std::vector<std::string>& env() const { return env_; }
    std::string failure;

private:
    std::unique_ptr<VirtualDisplay> display_;
    std::unique_ptr<ChildProcess> manager_;
    std::vector<std::string> env_;
    bool ready_ = false;
};

// A scratch folder named after the running test and this process.
inline std::filesystem::path ScratchFolder(const std::string& name) {
    auto dir = std::filesystem::path(::testing::TempDir()) / ("sidestrike-" + name + "-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

// Lines of a text that start with `prefix`.
inline std::vector<std::string> LinesStarting(const std::string& text, const std::string& prefix) {
    std::vector<std::string> out;
    std::stringstream lines(text);
    for (std::string line; std::getline(lines, line);)
        if (line.rfind(prefix, 0) == 0) out.push_back(line);
    return out;
}
}  // namespace Windowed
