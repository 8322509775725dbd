#pragma once
#include "platform/app/app_options.h"

class Presenter;

// Runs the real game loop with no window and no audio device in fixed 1/60 s frames, as fast as the
// CPU allows, following a script; `presenter` draws the frames (or not) and takes the screenshots.
// Returns the process exit code: 0 when the script (or --seconds) ends or `quit` runs, 1 after
// printing one line when a command fails.
int RunHeadless(const AppOptions& options, Presenter& presenter);
