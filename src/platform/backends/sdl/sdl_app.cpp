#include "platform/backends/sdl/sdl_app.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/app/application.h"
#include "platform/app/game_loop.h"
#include "platform/audio/audio_clip.h"
#include "platform/backends/headless/loop_script_driver.h"
#include "platform/backends/sdl/sdl_audio.h"
#include "platform/backends/sdl/sdl_clip_maker.h"
#include "platform/backends/sdl/sdl_draw.h"
#include "platform/backends/sdl/sdl_window.h"
#include "platform/base/log.h"
#include "platform/time/frame_times.h"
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
    // Touches arrive as finger events only and clicks as mouse events only: one tap each.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_ORIENTATIONS, "LandscapeLeft LandscapeRight");
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "sidestrike: cannot open a window: %s (try --headless)\n", SDL_GetError());
        return 1;
    }
    const int width = options.screenWidth > 0 ? options.screenWidth : DefaultWidth;
    const int height = options.screenHeight > 0 ? options.screenHeight : DefaultHeight;
    SDL_Window* window = SDL_CreateWindow("Sidestrike", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                          SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) {
        std::fprintf(stderr, "sidestrike: cannot open a window: %s (try --headless)\n", SDL_GetError());
        SDL_Quit();
        return 1;
    }
    SDL_SetWindowMinimumSize(window, 480, 270);
    // Without a GPU an "accelerated" renderer is a software GL stack: slower than our own rasteriser
    // and twice the memory. Then frames go to the window's surface instead.
    SDL_Renderer* renderer =
        HasGpu() ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC) : nullptr;
    // The window's own framebuffer (shared memory on X11), not one SDL would put on a GL texture.
    if (!renderer) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    const bool ownFrames = !renderer && SDL_GetWindowSurface(window) != nullptr;
    if (!renderer && !ownFrames) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer && !ownFrames) {
        std::fprintf(stderr, "sidestrike: cannot draw into the window: %s\n", SDL_GetError());
        SDL_DestroyWindow(window);
        SDL_Quit();
        return 1;
    }
    std::unique_ptr<SdlWindow> presenter =
        ownFrames ? std::make_unique<SdlWindow>(window) : std::make_unique<SdlWindow>(window, renderer);
    SdlWindow& w = *presenter;
    Log::Info(ownFrames ? std::string("no GPU: frames drawn by our own rasteriser into the window surface")
                        : std::string("frames drawn by SDL's ") + w.rendererName() + " renderer");

    GameLoop::SetPresenter(&w);
    // Sounds are synthesised after the first frame (SdlClipMaker below), not before it.
    AudioClip::RenderOnDemand(true);
    if (!GameLoop::Boot(options, error)) {
        GameLoop::SetPresenter(nullptr);
        std::fprintf(stderr, "sidestrike: %s\n", error.c_str());
        presenter.reset();
        if (renderer) SDL_DestroyRenderer(renderer);
        SDL_DestroyWindow(window);
        SDL_Quit();
        return 1;
    }
    int code = 0;
    {
        SdlAudio audio;
        audio.Open();
        std::unique_ptr<SdlDraw> draw = renderer ? std::make_unique<SdlDraw>(renderer) : nullptr;
        if (draw)
            w.SetDraw(draw.get());
        else
            w.DrawOwnFrames(true);

        const double freq = double(SDL_GetPerformanceFrequency());
        Uint64 last = SDL_GetPerformanceCounter();
        bool firstFrameLogged = false;
        SdlClipMaker clipMaker;
        FrameTimes times;  // after start-up: from the first frame shown on
        // One frame of the window: its events, the clock, the game's frame and what it shows.
        auto frame = [&] {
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
            Uint64 now = SDL_GetPerformanceCounter();
            double dt = (now - last) / freq;
            if (!w.vsync() && dt < FrameCap) {
                SDL_Delay(static_cast<Uint32>((FrameCap - dt) * 1000));
                now = SDL_GetPerformanceCounter();
                dt = (now - last) / freq;
            }
            last = now;
            if (options.verbose && firstFrameLogged) times.Add(dt);
            GameLoop::Frame(static_cast<float>(dt));  // the window draws and presents at its end
            if (w.shown() && !firstFrameLogged) {
                firstFrameLogged = true;
                auto ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
                Log::Info("first frame shown after " + std::to_string(static_cast<int>(ms + 0.5)) + " ms (" +
                          std::to_string(w.Size().width) + "x" + std::to_string(w.Size().height) + ", " +
                          w.rendererName() + " renderer)");
                // Silent without a device: the mixer keeps time by clip lengths alone, so no samples
                // are needed, and a played clip is still made then should a device ever attach.
                if (audio.isOpen()) clipMaker.Start();
            }
            if (options.seconds && Time::realtimeAsDouble() >= *options.seconds) Application::Quit();
            if (w.minimised()) SDL_Delay(50);  // nothing to show; keep the clock going without spinning
        };
        if (script.empty()) {  // as headless, a script of comments only leaves the game running
            while (!Application::isQuitting()) frame();
        } else {
            // The script's commands run on the window's frames; the window closes when it ends.
            LoopScriptDriver driver(frame, options.seconds ? *options.seconds : ScriptLimit);
            code = RunScriptCommands(driver, script, driver.limit());
        }
        if (options.verbose) Log::Info(times.Summary());
        clipMaker.Stop();
        GameLoop::Shutdown();  // saves the store and forgets the window
        w.SetDraw(nullptr);
        w.DrawOwnFrames(false);
    }
    presenter.reset();
    if (renderer) SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    TTF_Quit();
    SDL_Quit();
    return code;
}
