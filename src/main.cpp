#include <cstdio>
#include <string>
#include <vector>

#include "platform/app/app_options.h"
#include "platform/backends/headless/headless_driver.h"
#include "platform/backends/headless/headless_presenter.h"
#include "platform/base/log.h"
#include "platform/driver/driver_commands.h"
#include "platform/replay/replay_file.h"
#include "platform/services/device_clock.h"
#if defined(__GLIBC__)
#include <malloc.h>
#endif
#if SIDESTRIKE_HAS_SDL
#include <dlfcn.h>

#include <filesystem>

#include "platform/backends/sdl/sdl_module.h"

namespace {
// Runs `entry` of the SDL back end's module, which sits next to the executable. Opened only when a
// window or offscreen drawing is asked for: loading SDL costs a short headless run a fifth of its time.
int RunSdl(const char* entry, const AppOptions& options) {
    std::error_code ec;
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    const std::string module = (self.parent_path() / SIDESTRIKE_SDL_MODULE).string();
    void* handle = dlopen(module.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* why = dlerror();
        std::fprintf(stderr, "sidestrike: cannot open the window back end: %s\n", why ? why : module.c_str());
        return 1;
    }
    using Entry = int (*)(const AppOptions*);
    auto run = reinterpret_cast<Entry>(dlsym(handle, entry));
    if (!run) {
        std::fprintf(stderr, "sidestrike: %s has no %s\n", module.c_str(), entry);
        return 1;
    }
    return run(&options);  // the module stays open until the process ends
}
}  // namespace
#endif

int main(int argc, char** argv) {
#if defined(__GLIBC__)
    // One heap for every thread. The drawing threads grow their scratch while the first frames
    // are drawn, and glibc would give each thread a heap of its own that keeps whatever its thread
    // freed: a window on a crowded wave held 7 MB more so. The threads hardly allocate once
    // drawing is under way, so they do not queue for the one heap.
    mallopt(M_ARENA_MAX, 1);
#endif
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
    if (!options.replay.empty() && !options.record.empty()) {
        std::fprintf(stderr, "sidestrike: --replay plays a recorded run; it takes no --record\n");
        return 1;
    }
    if (!options.replay.empty()) {
        // Refused before any back end opens; the run is drawn on the screen it was played on.
        ReplayFile recorded;
        if (std::string why = ReplayFile::Load(options.replay, recorded); !why.empty()) {
            std::fprintf(stderr, "sidestrike: replay \"%s\" refused: %s\n", options.replay.c_str(), why.c_str());
            return 2;
        }
        options.screenWidth = recorded.screenWidth;
        options.screenHeight = recorded.screenHeight;
    }
    // The store would be written over whatever --prefs names: refused before anything runs.
    if (std::string why = options.PrefsProblem(); !why.empty()) {
        std::fprintf(stderr, "sidestrike: %s\n", why.c_str());
        return 2;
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
    if (!options.headless) return RunSdl("SidestrikeSdlRunWindowed", options);
    if (options.render) return RunSdl("SidestrikeSdlRunOffscreen", options);
#else
    if (!options.headless) {
        std::fprintf(stderr, "sidestrike: this build has no window; run it with --headless\n");
        return 1;
    }
#endif
    HeadlessPresenter unseen(HeadlessPresenter::ScreenFor(options));
    return RunHeadless(options, unseen);
}
