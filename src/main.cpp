#include <cstdio>
#include <string>
#include <vector>

#include "platform/app/app_options.h"
#include "platform/backends/headless/driver_commands.h"
#include "platform/backends/headless/headless_driver.h"
#include "platform/backends/headless/headless_presenter.h"
#include "platform/base/log.h"
#include "platform/services/device_clock.h"
#if SIDESTRIKE_HAS_SDL
#include "platform/backends/sdl/sdl_app.h"
#include "platform/backends/sdl/sdl_offscreen_presenter.h"
#endif

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    AppOptions options;
    std::string error;
    if (!AppOptions::Parse(args, options, error)) {
        std::fprintf(stderr, "sidestrike: %s\n", error.c_str());
        return 1;
    }
    Log::SetVerbose(options.verbose);
    if (options.help) {
        std::fputs(AppOptions::Usage(), stdout);
        std::fputs(("\n" + DriverCommands::Help()).c_str(), stdout);
        return 0;
    }
    // A device clock that cannot be read fails here, as the script's clock command does, rather
    // than running on the system clock unnoticed.
    if (!options.clock.empty() && !DeviceClock::Set(options.clock, &error)) {
        std::fprintf(stderr, "sidestrike: --clock %s: %s\n", options.clock.c_str(), error.c_str());
        return 1;
    }
    if (options.version) {
        std::printf("sidestrike %s\n", SIDESTRIKE_VERSION);
        return 0;
    }
#if SIDESTRIKE_HAS_SDL
    if (!options.headless) return RunWindowed(options);
    if (options.render) {
        SdlOffscreenPresenter offscreen(HeadlessPresenter::ScreenFor(options));
        return RunHeadless(options, offscreen);
    }
#else
    if (!options.headless) {
        std::fprintf(stderr, "sidestrike: this build has no window; run it with --headless\n");
        return 1;
    }
#endif
    HeadlessPresenter unseen(HeadlessPresenter::ScreenFor(options));
    return RunHeadless(options, unseen);
}
