#include "platform/backends/sdl/sdl_app.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <chrono>
#include <cstdio>

#include "platform/app/application.h"
#include "platform/app/game_loop.h"
#include "platform/app/presenter.h"
#include "platform/base/log.h"
#include "platform/backends/sdl/sdl_audio.h"
#include "platform/backends/sdl/sdl_draw.h"
#include "platform/backends/sdl/sdl_input.h"
#include "platform/backends/sdl/sdl_layout.h"
#include "platform/backends/sdl/sdl_screenshot.h"
#include "platform/time/time.h"

namespace {
constexpr int DefaultWidth = 1280, DefaultHeight = 720;  // window points
constexpr double FrameCap = 1.0 / 60.0;                  // seconds; only when the renderer has no vsync

// The open window as the game's presenter: the screen is the drawn area in output pixels, frames are
// drawn and presented after each loop frame, and captures read the frame back from the renderer.
class Window : public Presenter {
public:
    // Follows the window's size.
    void Layout() {
        int ww = 1, wh = 1, pw = 1, ph = 1;
        SDL_GetWindowSize(window, &ww, &wh);
        SDL_GetRendererOutputSize(renderer, &pw, &ph);
        SDL_Rect area = SdlLayout::DrawnArea(pw, ph);
        input.SetLayout(ww, wh, pw, ph, area);
        if (draw) draw->SetArea(area.x, area.y, area.w, area.h);
        size = {area.w, area.h};
    }
    void ToggleFullscreen() {
        fullscreen = !fullscreen;
        SDL_SetWindowFullscreen(window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
        Layout();
    }

    ScreenSize Size() const override { return size; }
    void DrawFrame() override {
        if (minimised || !draw) return;
        draw->DrawFrame();
        SDL_RenderPresent(renderer);
        if (!shown) {
            shown = true;
            auto ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
            Log::Info("first frame shown after " + std::to_string(static_cast<int>(ms + 0.5)) + " ms (" +
                      std::to_string(size.width) + "x" + std::to_string(size.height) + ", " + rendererName +
                      " renderer)");
        }
    }
    bool CanCapture() const override { return draw != nullptr; }
    // Redraws the current state into the back buffer and reads it back; the next frame draws over it
    // before anything is presented, so the player never sees the extra draw.
    std::string SavePng(const std::string& file) override {
        if (!draw) return "screenshot " + file + ": no window";
        draw->DrawFrame();
        return SdlScreenshot::Save(renderer, file);
    }

    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    const char* rendererName = "?";
    SdlDraw* draw = nullptr;  // set once the loop has booted; until then nothing is drawn or captured
    SdlInput input;
    bool vsync = false;
    bool fullscreen = false;
    bool minimised = false;  // nothing to show: frames are not drawn
    std::chrono::steady_clock::time_point started;  // the program's start, for the first-frame log

private:
    ScreenSize size;     // the drawn area, output pixels
    bool shown = false;  // the first frame has been presented
};

void SetBackground(bool background, SdlAudio& audio) {
    Application::SetPaused(background);
    audio.SetPaused(background);
}
}  // namespace

int RunWindowed(const AppOptions& options) {
    const auto started = std::chrono::steady_clock::now();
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
    Log::SetEchoInfo(true);
    Window w;
    const int width = options.screenWidth > 0 ? options.screenWidth : DefaultWidth;
    const int height = options.screenHeight > 0 ? options.screenHeight : DefaultHeight;
    w.window = SDL_CreateWindow("Sidestrike", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!w.window) {
        std::fprintf(stderr, "sidestrike: cannot open a window: %s (try --headless)\n", SDL_GetError());
        SDL_Quit();
        return 1;
    }
    SDL_SetWindowMinimumSize(w.window, 480, 270);
    w.renderer = SDL_CreateRenderer(w.window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!w.renderer) w.renderer = SDL_CreateRenderer(w.window, -1, SDL_RENDERER_SOFTWARE);
    if (!w.renderer) {
        std::fprintf(stderr, "sidestrike: cannot draw into the window: %s\n", SDL_GetError());
        SDL_DestroyWindow(w.window);
        SDL_Quit();
        return 1;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(w.renderer, &info);
    w.vsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    if (info.name) w.rendererName = info.name;
    w.started = started;
    w.Layout();

    GameLoop::SetPresenter(&w);
    std::string error;
    if (!GameLoop::Boot(options, error)) {
        GameLoop::SetPresenter(nullptr);
        std::fprintf(stderr, "sidestrike: %s\n", error.c_str());
        SDL_DestroyRenderer(w.renderer);
        SDL_DestroyWindow(w.window);
        SDL_Quit();
        return 1;
    }
    int code = 0;
    {
        SdlAudio audio;
        audio.Open();
        SdlDraw draw(w.renderer);
        w.draw = &draw;
        w.Layout();

        const double freq = double(SDL_GetPerformanceFrequency());
        Uint64 last = SDL_GetPerformanceCounter();
        while (!Application::isQuitting()) {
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
                                w.minimised = true;
                                SetBackground(true, audio);
                                break;
                            case SDL_WINDOWEVENT_FOCUS_LOST:
                                SetBackground(true, audio);
                                break;
                            case SDL_WINDOWEVENT_RESTORED:
                                w.minimised = false;
                                w.Layout();
                                break;
                            case SDL_WINDOWEVENT_FOCUS_GAINED:
                                w.minimised = false;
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
                        w.input.Handle(e);
                        break;
                    default:
                        w.input.Handle(e);
                        break;
                }
            }
            Uint64 now = SDL_GetPerformanceCounter();
            double dt = (now - last) / freq;
            if (!w.vsync && dt < FrameCap) {
                SDL_Delay(static_cast<Uint32>((FrameCap - dt) * 1000));
                now = SDL_GetPerformanceCounter();
                dt = (now - last) / freq;
            }
            last = now;
            GameLoop::Frame(static_cast<float>(dt));  // the window draws and presents at its end
            if (options.seconds && Time::realtimeAsDouble() >= *options.seconds) Application::Quit();
            if (w.minimised) SDL_Delay(50);  // nothing to show; keep the clock going without spinning
        }
        GameLoop::Shutdown();  // saves the store and forgets the window
        w.draw = nullptr;
    }
    SDL_DestroyRenderer(w.renderer);
    SDL_DestroyWindow(w.window);
    TTF_Quit();
    SDL_Quit();
    return code;
}
