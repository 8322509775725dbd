#pragma once
#include <string>
#include <vector>

#include "platform/driver/driver_control.h"
#include "platform/driver/script.h"

// A script run outside the headless driver's own loop (the window runs one on its frame clock):
// reading the script, the input commands in terms of frames, and the run to its end with the
// driver's exit codes and failure lines.

// Reads FILE ("-" = stdin) and checks every line before anything runs; false with `error` set to
// one line.
bool LoadScript(const std::string& path, std::vector<ScriptCommand>& out, std::string& error);

// Thrown by a driver's Step to end the run: `limit` when the time limit ended it, not a quit.
struct ScriptStop {
    bool limit = false;
};

// Taps, drags and `quit` in terms of Step, as the headless driver carries them out; a subclass
// says what one frame and a span of time are.
class FrameScriptDriver : public DriverControl {
public:
    void TapAt(Vector2 topLeft) override;
    void DragAlong(Vector2 from, Vector2 to) override;
    [[noreturn]] void Quit() override;
};

// Carries the commands out in order. Returns the process exit code: 0 when they ran to their end
// or to a `quit`, 1 after printing one "sidestrike: script line N: …" line on stderr when one
// failed or the time limit (`limitSeconds`) cut the script short.
int RunScriptCommands(DriverControl& driver, const std::vector<ScriptCommand>& script, double limitSeconds);
