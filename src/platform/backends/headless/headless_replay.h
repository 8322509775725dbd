#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/app/app_options.h"
#include "platform/base/json.h"
#include "platform/driver/script.h"
#include "platform/replay/replay_file.h"

class Presenter;

// What playing a recorded run to its end gave: its event log, line by line as the file would get
// them, and the store as the run left it (the scores it saved: "WaveEndless", the stars lists …).
struct ReplayOutcome {
    int exitCode = 0;   // 0 played to its end; 1 it could not start or it played otherwise; 2 refused
    std::string error;  // why, when not 0
    std::vector<Json> events;
    Json store;  // PrefStore::ToJson() after the last step
};

// Plays the run of `file` to its end in this process, headless, as fast as the CPU allows, with
// no file read or written (the recorded store stays in memory): the entry point a score server
// calls to check a submitted run. Deterministic given the file alone. `base` may name an events
// file; `presenter` null = nothing drawn; `resize` follows the recorded screen changes.
// `watch`: script commands that only look (wait, until, screenshot, quit) run on the replay's steps
// first; the run then plays on to its end.
ReplayOutcome PlayReplay(const ReplayFile& file, const AppOptions& base = {}, Presenter* presenter = nullptr,
                         std::function<void(int, int)> resize = {}, const std::vector<ScriptCommand>& watch = {});
// The same from a replay's text; a file that does not fit is refused with exit code 2.
ReplayOutcome PlayReplayText(const std::string& text, const AppOptions& base = {});

// --headless --replay FILE [--script FILE]: the process's exit code (2 with one line for a refused
// file; 1 for a script that would do more than look).
int RunHeadlessReplay(const AppOptions& options, Presenter& presenter, std::function<void(int, int)> resize);
