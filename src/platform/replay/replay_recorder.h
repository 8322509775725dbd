#pragma once
#include <string>

#include "platform/app/app_options.h"
#include "platform/base/json.h"
#include "platform/replay/replay_file.h"

// Records the run of this process from its start: the store's file as it stood, the seed, the
// screen, and everything that reaches the game from outside at the seams where it enters (input
// handed to Input, the driver's service commands, the background, the screen's size, every read
// of the device clock), each with its step. The built-in player's input is the game's own and is
// played again by the game, so it is not recorded.
class ReplayRecorder {
public:
    // Before GameLoop::Boot (the store is read as Boot will find it); `front` is "headless",
    // "window" or "page".
    static void Begin(const AppOptions& options, const std::string& front);
    // After Boot: the seed it used and the screen the first scene was built for.
    static void Booted();
    static bool Recording();
    // The run so far, ending at the current step.
    static ReplayFile Current();
    // An event a front end logs itself, outside the game's steps (the page's `page_paused`): kept
    // so that a replay logs it again at the same place. The caller still logs it.
    static void FrontEvent(const std::string& event, const Json& fields);
    // Stops recording (the seams are let go).
    static void End();
    // How a front end ends its run's recording: written to `file` first (--record) when one is
    // named, then stopped. "" or why the file could not be written.
    static std::string Finish(const std::string& file);
};
