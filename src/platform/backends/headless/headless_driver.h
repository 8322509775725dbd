#pragma once
#include <string>

#include "platform/app/app_options.h"

// Runs the real game loop with no window and no audio device in fixed 1/60 s frames, as fast as the
// CPU allows, following a script. Returns the process exit code: 0 when the script (or --seconds)
// ends or `quit` runs, 1 after printing one line when a command fails.
int RunHeadless(const AppOptions& options);

// The draw hook for `--render`: called after each frame; the SDL back end installs it.
class HeadlessRender {
public:
    using FrameHook = void (*)();
    using ScreenshotHook = std::string (*)(const std::string& file);  // "" or why it failed
    static void Install(FrameHook frame, ScreenshotHook screenshot);
    static FrameHook frame;
    static ScreenshotHook screenshot;
};
