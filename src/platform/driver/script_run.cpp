#include "platform/driver/script_run.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "platform/app/screen.h"
#include "platform/driver/driver_commands.h"
#include "platform/input/input.h"

namespace {
// Frames a `drag` moves over between its press and its release: a finger's pace, a swipe across half
// the screen in a fifth of a second, so the paged view sees both the drag and its speed.
constexpr int DragFrames = 12;

Vector2 ScreenPoint(Vector2 topLeft) { return {topLeft.x, Screen::height() - 1 - topLeft.y}; }

std::string Seconds(double s) {
    std::ostringstream o;
    o << s;
    return o.str();
}
}  // namespace

bool LoadScript(const std::string& path, std::vector<ScriptCommand>& out, std::string& error) {
    std::ifstream f;
    if (path != "-") {
        std::error_code ec;
        if (!std::filesystem::is_directory(path, ec)) f.open(path, std::ios::binary);
        if (!f.is_open()) {
            error = "cannot read the script \"" + path + "\"";
            return false;
        }
    }
    std::istream& in = path == "-" ? std::cin : f;
    // Read in pieces up to the limit: an endless input (/dev/zero, a pipe that never closes its
    // stream of lines) is refused there instead of taking all memory.
    std::string text;
    char piece[64 * 1024];
    while (in.read(piece, sizeof piece) || in.gcount() > 0) {
        text.append(piece, static_cast<size_t>(in.gcount()));
        if (text.size() > MaxScriptBytes) {
            error = (path == "-" ? std::string("the script on standard input") : "the script \"" + path + "\"") +
                    " is longer than the limit of " + std::to_string(MaxScriptBytes) + " bytes";
            return false;
        }
    }
    return ParseScript(text, out, error);
}

void FrameScriptDriver::TapAt(Vector2 topLeft) {
    Input::PointerDown(ScreenPoint(topLeft));
    Step();
    Input::PointerUp(ScreenPoint(topLeft));
    Step();  // the release has a frame of its own, so a tap that follows at once is a new press
}

void FrameScriptDriver::DragAlong(Vector2 from, Vector2 to) {
    Input::PointerDown(ScreenPoint(from));
    Step();
    for (int i = 1; i <= DragFrames; ++i) {
        float k = static_cast<float>(i) / DragFrames;
        Input::PointerMove(ScreenPoint({from.x + (to.x - from.x) * k, from.y + (to.y - from.y) * k}));
        Step();
    }
    Input::PointerUp(ScreenPoint(to));
    Step();
}

void FrameScriptDriver::Quit() { throw ScriptStop{}; }

int RunScriptCommands(DriverControl& driver, const std::vector<ScriptCommand>& script, double limitSeconds) {
    const ScriptCommand* running = nullptr;
    try {
        for (const auto& c : script) {
            running = &c;
            const DriverCommand* command = DriverCommands::Find(c.name);
            if (!command || !command->run) continue;  // reserved for a subsystem not in this build
            std::string why;
            if (command->replayed) DriverCommands::NotifyReplayed(c);
            try {
                why = command->run(driver, c);
            } catch (const std::exception& e) {
                why = c.name + " failed: " + e.what();  // a command handler's fault is still one line
            }
            if (!why.empty()) {
                std::fprintf(stderr, "sidestrike: script line %d: %s\n", c.line, why.c_str());
                return 1;
            }
        }
    } catch (const ScriptStop& stop) {
        // A script cut short by the limit did not do what it says: that is no success.
        if (stop.limit && running) {
            std::fprintf(stderr, "sidestrike: script line %d: cut by the time limit of %s s with commands left\n",
                         running->line, Seconds(limitSeconds).c_str());
            return 1;
        }
    }
    return 0;
}
