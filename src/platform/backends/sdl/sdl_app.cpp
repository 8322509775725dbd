#include "platform/backends/sdl/sdl_app.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <spawn.h>
#include <sys/wait.h>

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
#include "platform/app/save_export_file.h"
#include "platform/audio/audio_clip.h"
#include "platform/backends/sdl/sdl_audio.h"
#include "platform/backends/sdl/sdl_clip_maker.h"
#include "platform/backends/sdl/sdl_draw.h"
#include "platform/backends/sdl/sdl_window.h"
#include "platform/base/event_log.h"
#include "platform/base/log.h"
#include "platform/driver/loop_script_driver.h"
#include "platform/replay/replay_player.h"
#include "platform/replay/replay_recorder.h"
#include "platform/replay/replay_shelf.h"
#include "platform/services/save_transfer.h"
#include "platform/time/time.h"

namespace {
constexpr int DefaultWidth = 1280, DefaultHeight = 720;  // window points
constexpr double FrameCap = 1.0 / 60.0;                  // seconds; only when the renderer has no vsync
constexpr double ScriptLimit = 600;  // seconds of game time a script may take without --seconds, as headless

// A GPU the accelerated renderer could use: on Linux a DRM render node. Elsewhere assumed.
bool HasGpu() {
#ifdef __linux__
    // The error code keeps a missing /dev/dri from throwing: the iterator is then already at its
    // end and the answer is false.
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator("/dev/dri", ec))
        if (e.path().filename().string().rfind("renderD", 0) == 0) return true;
    return false;
#else
    return true;
#endif
}

// What the person watching a replay asks of it: the game itself hears nothing of the window then,
// neither input nor focus, since its run is the recorded one.
struct ReplayControls {
    bool on = false;
    bool paused = false;
    int speed = 1;  // 1, 2 or 4
    bool finished = false;

    void Title(SdlWindow& w) const {
        w.SetBadge(finished    ? "REPLAY | END"
                   : paused    ? "REPLAY | PAUSED"
                   : speed > 1 ? "REPLAY " + std::to_string(speed) + "x"
                               : "REPLAY");
        SDL_Window* window = w.window();
        std::string t = "Sidestrike \xe2\x80\x94 REPLAY";
        if (finished)
            t += " (ended; Esc closes)";
        else if (paused)
            t += " (paused; Space plays)";
        else if (speed > 1)
            t += " " + std::to_string(speed) + "\xc3\x97";
        SDL_SetWindowTitle(window, t.c_str());
    }
    // True when the key was one of the replay's.
    bool Key(SDL_Keycode k) {
        switch (k) {
            case SDLK_SPACE:
                paused = !paused;
                return true;
            case SDLK_1:
                speed = 1;
                return true;
            case SDLK_2:
                speed = 2;
                return true;
            case SDLK_4:
                speed = 4;
                return true;
            case SDLK_ESCAPE:
                Application::Quit();
                return true;
            default:
                return false;
        }
    }
} replay;

// A kept run watched from a result dialog: the game opens again beside itself on the replay, in a
// window of its own, and the run in this one waits behind its dialog.
bool WatchBeside(const std::string& file) {
    std::error_code ec;
    const std::string self = std::filesystem::read_symlink("/proc/self/exe", ec).string();
    if (ec) return false;
    std::vector<std::string> words{self, "--replay", file};
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawn(&pid, self.c_str(), nullptr, nullptr, argv.data(), environ) != 0) return false;
    return true;
}

void SetBackground(bool background, SdlAudio& audio) {
    if (!replay.on) Application::SetPaused(background);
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
                if (replay.on) {
                    if (!e.key.repeat && replay.Key(e.key.keysym.sym)) replay.Title(w);
                    break;
                }
                w.input().Handle(e);
                break;
            default:
                if (!replay.on) w.input().Handle(e);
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
        if (!replay.on) {
            GameLoop::Advance(dt);  // fixed steps for the time that passed; the window presents at its end
        } else if (Time::frameCount() < ReplayPlayer::WatchFrom()) {
            // Up to the run's own scene unseen, a few seconds of play a frame so the window answers.
            for (int i = 0; i < 600 && Time::frameCount() < ReplayPlayer::WatchFrom(); ++i) GameLoop::StepUnseen();
            GameLoop::Advance(0, 0);
        } else {
            const long left = ReplayPlayer::StepsLeft();
            GameLoop::Advance(replay.paused ? 0 : dt * replay.speed,
                              left < GameLoop::MaxStepsPerFrame ? int(left) : GameLoop::MaxStepsPerFrame);
            if (ReplayPlayer::Finished() && !replay.finished) {
                replay.finished = true;
                replay.Title(w);
            }
        }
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
    ReplayShelf::SetWatcher({});
    if (const std::string why = ReplayRecorder::Finish(options.record); !why.empty()) {
        std::fprintf(stderr, "sidestrike: the replay was not written: %s\n", why.c_str());
        if (code == 0) code = 1;
    }
    if (ReplayPlayer::Playing() && !ReplayPlayer::Divergence().empty())
        std::fprintf(stderr, "sidestrike: the replay played otherwise than recorded: %s\n",
                     ReplayPlayer::Divergence().c_str());
    ReplayPlayer::End();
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

int RunWindowed(const AppOptions& given) {
    const auto started = std::chrono::steady_clock::now();
    AppOptions options = given;
    ReplayFile recorded;
    if (!given.replay.empty() && !given.script.empty()) {
        std::fprintf(stderr, "sidestrike: a replay in a window is watched, not scripted (--script needs --headless)\n");
        return 1;
    }
    if (!given.replay.empty()) {
        if (std::string why = ReplayFile::Load(given.replay, recorded); !why.empty()) {
            std::fprintf(stderr, "sidestrike: replay \"%s\" refused: %s\n", given.replay.c_str(), why.c_str());
            return 2;
        }
        options = ReplayPlayer::OptionsFor(recorded, given);
    }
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
    if (!given.replay.empty()) {
        replay.on = true;
        ReplayPlayer::Begin(recorded, {});
        replay.Title(*open.presenter);
    } else {
        // Every windowed run is recorded, so its result dialog can offer to watch it again; --record
        // also writes it out at the end.
        ReplayRecorder::Begin(options, "window");
        ReplayShelf::SetWatcher(&WatchBeside);
        // The save goes out as a file beside it. Taking one in is left to the page, which has a
        // file picker; a window without one would need the player to type a path.
        SaveTransfer::SetExportHook(&ExportSaveBeside);
    }
    if (!GameLoop::Boot(options, error)) {
        ReplayRecorder::End();
        ReplayPlayer::End();
        GameLoop::SetPresenter(nullptr);
        std::fprintf(stderr, "sidestrike: %s\n", error.c_str());
        return 1;
    }
    if (ReplayRecorder::Recording()) ReplayRecorder::Booted();
    return Play(options, script, w, open.renderer, started);
}
