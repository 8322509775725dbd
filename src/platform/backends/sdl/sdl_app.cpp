#include "platform/backends/sdl/sdl_app.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/app/application.h"
#include "platform/app/game_loop.h"
#include "platform/app/loop_report.h"
#include "platform/audio/audio_clip.h"
#include "platform/backends/sdl/sdl_audio.h"
#include "platform/backends/sdl/sdl_clip_maker.h"
#include "platform/backends/sdl/sdl_draw.h"
#include "platform/backends/sdl/sdl_window.h"
#include "platform/base/event_log.h"
#include "platform/base/log.h"
#include "platform/driver/loop_script_driver.h"
#include "platform/time/time.h"

namespace {
constexpr int DefaultWidth = 1280, DefaultHeight = 720;  // window points
constexpr double FrameCap = 1.0 / 60.0;                  // seconds; only when the renderer has no vsync
constexpr double ScriptLimit = 600;  // seconds of game time a script may take without --seconds, as headless

// A GPU the accelerated renderer could use: on Linux a DRM render node. Elsewhere assumed.
bool HasGpu() {
#ifdef __linux__
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator("/dev/dri", ec))
        if (e.path().filename().string().rfind("renderD", 0) == 0) return true;
    return false;
#else
    return true;
#endif
}

void SetBackground(bool background, SdlAudio& audio) {
    Application::SetPaused(background);
    audio.SetPaused(background);
}

void SetHints() {
    // Touches arrive as finger events only and clicks as mouse events only: one tap each.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_ORIENTATIONS, "LandscapeLeft LandscapeRight");
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
}

// SDL's video, the window and what draws into it. Its end closes whatever was opened, in the one
// right order, on every way out of RunWindowed.
struct OpenWindow {
    bool videoUp = false;
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;  // none when frames go to the window's own surface
    std::unique_ptr<SdlWindow> presenter;

    OpenWindow() = default;
    OpenWindow(const OpenWindow&) = delete;
    OpenWindow& operator=(const OpenWindow&) = delete;
    ~OpenWindow() {
        presenter.reset();
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
        if (!videoUp) return;
        TTF_Quit();
        SDL_Quit();
    }
};

bool Unset(const char* name) {
    const char* v = std::getenv(name);
    return !v || !*v;
}

// Without a display SDL falls back to a video driver that draws nowhere, and the game would play
// on unseen: a window needs a display, unless SDL_VIDEODRIVER asks for such a driver on purpose.
const char* NoDisplay() {
#ifdef __linux__
    if (!Unset("SDL_VIDEODRIVER")) return nullptr;
    if (Unset("DISPLAY") && Unset("WAYLAND_DISPLAY"))
        return "sidestrike: no display to open a window on (neither DISPLAY nor WAYLAND_DISPLAY is set); "
               "run with --headless, or set DISPLAY";
#endif
    return nullptr;
}

bool DrawsNowhere() {
    const char* driver = SDL_GetCurrentVideoDriver();
    return Unset("SDL_VIDEODRIVER") && driver &&
           (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
}

// Opens SDL's video, the window and its presenter; false after printing one line.
bool Open(const AppOptions& options, OpenWindow& o) {
    if (const char* why = NoDisplay()) {
        std::fprintf(stderr, "%s\n", why);
        return false;
    }
    SetHints();
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "sidestrike: cannot open a window: %s (try --headless)\n", SDL_GetError());
        return false;
    }
    o.videoUp = true;
    // Game controllers are a bonus: a window opens without them.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
        Log::Warning(std::string("game controllers are not read: ") + SDL_GetError());
    if (DrawsNowhere()) {
        std::fprintf(stderr,
                     "sidestrike: no display answered (DISPLAY \"%s\", WAYLAND_DISPLAY \"%s\"); run with --headless, "
                     "or set DISPLAY to a running display\n",
                     Unset("DISPLAY") ? "" : std::getenv("DISPLAY"),
                     Unset("WAYLAND_DISPLAY") ? "" : std::getenv("WAYLAND_DISPLAY"));
        return false;
    }
    const int width = options.screenWidth > 0 ? options.screenWidth : DefaultWidth;
    const int height = options.screenHeight > 0 ? options.screenHeight : DefaultHeight;
    o.window = SDL_CreateWindow("Sidestrike", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!o.window) {
        std::fprintf(stderr, "sidestrike: cannot open a window: %s (try --headless)\n", SDL_GetError());
        return false;
    }
    SDL_SetWindowMinimumSize(o.window, 480, 270);
    // Without a GPU an "accelerated" renderer is a software GL stack: slower than our own rasteriser
    // and twice the memory. Then frames go to the window's surface instead.
    o.renderer =
        HasGpu() ? SDL_CreateRenderer(o.window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC) : nullptr;
    // The window's own framebuffer (shared memory on X11), not one SDL would put on a GL texture.
    if (!o.renderer) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    const bool ownFrames = !o.renderer && SDL_GetWindowSurface(o.window) != nullptr;
    if (!o.renderer && !ownFrames) o.renderer = SDL_CreateRenderer(o.window, -1, SDL_RENDERER_SOFTWARE);
    if (!o.renderer && !ownFrames) {
        std::fprintf(stderr, "sidestrike: cannot draw into the window: %s\n", SDL_GetError());
        return false;
    }
    o.presenter = ownFrames ? std::make_unique<SdlWindow>(o.window) : std::make_unique<SdlWindow>(o.window, o.renderer);
    Log::Info(ownFrames ? std::string("no GPU: frames drawn by our own rasteriser into the window surface")
                        : std::string("frames drawn by SDL's ") + o.presenter->rendererName() + " renderer");
    return true;
}

// The window's events since the last frame: quitting, going to the background and back, its size,
// F11 and the input.
void PumpEvents(SdlWindow& w, SdlAudio& audio) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
            case SDL_APP_TERMINATING:
                Application::Quit();
                break;
            case SDL_APP_WILLENTERBACKGROUND:
                SetBackground(true, audio);
                break;
            case SDL_APP_DIDENTERFOREGROUND:
                SetBackground(false, audio);
                break;
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_MINIMIZED:
                        w.SetMinimised(true);
                        SetBackground(true, audio);
                        break;
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                        SetBackground(true, audio);
                        break;
                    case SDL_WINDOWEVENT_RESTORED:
                        w.SetMinimised(false);
                        w.Layout();
                        break;
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                        w.SetMinimised(false);
                        SetBackground(false, audio);
                        break;
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                        w.Layout();
                        break;
                    default:
                        break;
                }
                break;
            case SDL_KEYDOWN:
                if (e.key.keysym.sym == SDLK_F11 && !e.key.repeat) w.ToggleFullscreen();
                w.input().Handle(e);
                break;
            default:
                w.input().Handle(e);
                break;
        }
    }
}

// The seconds since the last frame, the rest of a 1/60 s frame waited out first where the renderer
// has no vsync to pace it.
class FramePacer {
public:
    double Next(bool vsync) {
        Uint64 now = SDL_GetPerformanceCounter();
        double dt = (now - last_) / freq_;
        if (!vsync && dt < FrameCap) {
            SDL_Delay(static_cast<Uint32>((FrameCap - dt) * 1000));
            now = SDL_GetPerformanceCounter();
            dt = (now - last_) / freq_;
        }
        last_ = now;
        return dt;
    }

private:
    double freq_ = double(SDL_GetPerformanceFrequency());
    Uint64 last_ = SDL_GetPerformanceCounter();
};

// Plays the booted game in the open window until it quits or the script ends, then shuts the game
// down; returns the exit code.
int Play(const AppOptions& options, const std::vector<ScriptCommand>& script, SdlWindow& w, SDL_Renderer* renderer,
         std::chrono::steady_clock::time_point started) {
    SdlAudio audio;
    audio.Open();
    std::unique_ptr<SdlDraw> draw = renderer ? std::make_unique<SdlDraw>(renderer) : nullptr;
    if (draw)
        w.SetDraw(draw.get());
    else
        w.DrawOwnFrames(true);

    FramePacer pacer;
    SdlClipMaker clipMaker;
    LoopReport report(options.verbose, false);  // after start-up: from the first frame shown on
    // One frame of the window: its events, the clock, the game's frame and what it shows.
    auto frame = [&] {
        PumpEvents(w, audio);
        const double dt = pacer.Next(w.vsync());
        report.Between(dt);
        GameLoop::Frame(static_cast<float>(dt));  // the window draws and presents at its end
        if (!report.shown() && w.shown()) {
            const auto ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started);
            report.FirstFrame(ms.count(), "", w.Size(), std::string(w.rendererName()) + " renderer");
            // Silent without a device: the mixer keeps time by clip lengths alone, so no samples
            // are needed, and a played clip is still made then should a device ever attach.
            if (audio.isOpen()) clipMaker.Start();
        }
        if (options.seconds && Time::realtimeAsDouble() >= *options.seconds) Application::Quit();
        if (w.minimised()) SDL_Delay(50);  // nothing to show; keep the clock going without spinning
    };
    int code = 0;
    if (script.empty()) {  // as headless, a script of comments only leaves the game running
        while (!Application::isQuitting()) frame();
    } else {
        // The script's commands run on the window's frames; the window closes when it ends.
        LoopScriptDriver driver(frame, options.seconds ? *options.seconds : ScriptLimit);
        code = RunScriptCommands(driver, script, driver.limit());
    }
    report.Flush();
    clipMaker.Stop();
    GameLoop::Shutdown();  // saves the store and forgets the window
    w.SetDraw(nullptr);
    w.DrawOwnFrames(false);
    if (std::string why = EventLog::WriteFailure(); !why.empty()) {
        std::fprintf(stderr, "sidestrike: %s\n", why.c_str());
        if (code == 0) code = 1;
    }
    return code;
}
}  // namespace

int RunWindowed(const AppOptions& options) {
    const auto started = std::chrono::steady_clock::now();
    // A script is read and checked before the window opens, so a bad line fails at once.
    std::vector<ScriptCommand> script;
    std::string error;
    if (!options.script.empty() && !LoadScript(options.script, script, error)) {
        std::fprintf(stderr, "sidestrike: %s\n", error.c_str());
        return 1;
    }
    OpenWindow open;
    if (!Open(options, open)) return 1;
    SdlWindow& w = *open.presenter;
    GameLoop::SetPresenter(&w);
    // Sounds are synthesised after the first frame (SdlClipMaker), not before it.
    AudioClip::RenderOnDemand(true);
    if (!GameLoop::Boot(options, error)) {
        GameLoop::SetPresenter(nullptr);
        std::fprintf(stderr, "sidestrike: %s\n", error.c_str());
        return 1;
    }
    return Play(options, script, w, open.renderer, started);
}
