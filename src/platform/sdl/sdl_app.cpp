/*
 * Runs the game in an SDL window. After the window, the SDL renderer and the game are up, each
 * pass of the loop drains the events into Input, Screen and Application, steps the game by the
 * measured time, then draws and presents. Leaving the loop shuts things down in dependency order.
 * The result is 0 after a normal run and 1 when startup fails.
 */
#include "platform/sdl/sdl_app.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdio>

#include "platform/application.h"
#include "platform/game_loop.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/sdl/sdl_draw.h"
#include "platform/time.h"

namespace {
// Window pixels (origin top left) to game screen pixels (origin bottom left).
Vector2 ToScreen(SDL_Window* window, float x, float y) {
    // Starting at 1 keeps the divisions below valid if SDL does not fill the sizes in.
    int w = 1, h = 1;
    SDL_GetWindowSize(window, &w, &h);
    // Scales window units to the game screen and flips y. With both 720 high, y 0 becomes 719 and
    // y 719 becomes 0.
    return {x * Screen::width() / float(w), Screen::height() - 1 - y * Screen::height() / float(h)};
}

// A key outside this table gives nullopt, and the callers then send nothing to Input.
std::optional<KeyCode> KeyOf(SDL_Keycode k) {
    switch (k) {
    case SDLK_LEFT: return KeyCode::LeftArrow;
    case SDLK_RIGHT: return KeyCode::RightArrow;
    case SDLK_UP: return KeyCode::UpArrow;
    case SDLK_DOWN: return KeyCode::DownArrow;
    case SDLK_ESCAPE: return KeyCode::Escape;
    // The Android back button acts as Escape.
    case SDLK_AC_BACK: return KeyCode::Escape;
    case SDLK_SPACE: return KeyCode::Space;
    case SDLK_RETURN: case SDLK_KP_ENTER: return KeyCode::Return;
    case SDLK_F11: return KeyCode::F11;
    default: return std::nullopt;
    }
}
}  // namespace

int RunWindowed(const AppOptions& options) {
    // Stops SDL from turning touches into mouse events and the reverse, so one tap does not reach
    // Input twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "sidestrike: cannot open a window: %s (try --headless)\n", SDL_GetError());
        return 1;
    }
    int w = options.screenWidth > 0 ? options.screenWidth : 1280;
    int h = options.screenHeight > 0 ? options.screenHeight : 720;
    SDL_Window* window = SDL_CreateWindow("Sidestrike", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                          SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) {
        std::fprintf(stderr, "sidestrike: cannot open a window: %s (try --headless)\n", SDL_GetError());
        SDL_Quit();
        return 1;
    }
    SDL_SetWindowMinimumSize(window, 480, 270);
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    // Falls back to software rendering when no accelerated renderer can be made.
    if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    // Boot gets the size the window was really asked for, defaults included.
    AppOptions opts = options;
    opts.screenWidth = w;
    opts.screenHeight = h;
    std::string error;
    // Boot runs only if there is a renderer, so a null renderer means the message comes from SDL
    // and otherwise from Boot.
    if (!renderer || !GameLoop::Boot(opts, error)) {
        std::fprintf(stderr, "sidestrike: %s\n", renderer ? error.c_str() : SDL_GetError());
        SDL_DestroyWindow(window);
        SDL_Quit();
        return 1;
    }
    {
        // The inner scope destroys draw, which closes its fonts, before TTF_Quit and before the
        // renderer goes away.
        SdlDraw draw(renderer);
        // Read after Boot so that loading time does not count towards the first frame.
        Uint64 last = SDL_GetPerformanceCounter();
        const double freq = double(SDL_GetPerformanceFrequency());
        bool fullscreen = false;
        while (!Application::isQuitting()) {
            SDL_Event e;
            // Empties the queue first, so the frame sees all input that has arrived by now.
            while (SDL_PollEvent(&e)) {
                switch (e.type) {
                case SDL_QUIT: Application::Quit(); break;
                case SDL_WINDOWEVENT:
                    // Losing focus or being minimised pauses the game; regaining focus or being
                    // restored resumes it.
                    if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST || e.window.event == SDL_WINDOWEVENT_MINIMIZED)
                        Application::SetPaused(true);
                    else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED || e.window.event == SDL_WINDOWEVENT_RESTORED)
                        Application::SetPaused(false);
                    else if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                        Screen::SetSize(e.window.data1, e.window.data2);
                    break;
                case SDL_MOUSEBUTTONDOWN:
                    if (e.button.button == SDL_BUTTON_LEFT) Input::PointerDown(ToScreen(window, e.button.x, e.button.y));
                    break;
                case SDL_MOUSEBUTTONUP:
                    if (e.button.button == SDL_BUTTON_LEFT) Input::PointerUp(ToScreen(window, e.button.x, e.button.y));
                    break;
                case SDL_MOUSEMOTION: Input::PointerMove(ToScreen(window, e.motion.x, e.motion.y)); break;
                case SDL_FINGERDOWN:
                case SDL_FINGERMOTION:
                case SDL_FINGERUP: {
                    // SDL gives finger positions as fractions of the window. On a 1280x720 screen,
                    // (0.5, 0.25) becomes (640, 539).
                    Vector2 p{e.tfinger.x * Screen::width(), Screen::height() - 1 - e.tfinger.y * Screen::height()};
                    TouchPhase phase = e.type == SDL_FINGERDOWN ? TouchPhase::Began
                                       : e.type == SDL_FINGERUP ? TouchPhase::Ended
                                                                : TouchPhase::Moved;
                    Input::TouchEvent(static_cast<int>(e.tfinger.fingerId), p, phase);
                    break;
                }
                case SDL_KEYDOWN:
                    // Repeats from a held key are dropped, so a press sends KeyDown once.
                    if (e.key.repeat) break;
                    // F11 toggles fullscreen here and still goes on to Input below.
                    if (e.key.keysym.sym == SDLK_F11) {
                        fullscreen = !fullscreen;
                        SDL_SetWindowFullscreen(window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
                    }
                    if (auto k = KeyOf(e.key.keysym.sym)) Input::KeyDown(*k);
                    break;
                case SDL_KEYUP:
                    if (auto k = KeyOf(e.key.keysym.sym)) Input::KeyUp(*k);
                    break;
                default: break;
                }
            }
            Uint64 now = SDL_GetPerformanceCounter();
            // Subtracting the integer ticks before dividing keeps precision however long the
            // machine has been up.
            float dt = static_cast<float>((now - last) / freq);
            last = now;
            GameLoop::Frame(dt);
            // The optional time limit ends the loop after this frame has still been drawn and
            // presented.
            if (options.seconds && Time::realtimeAsDouble() >= *options.seconds) Application::Quit();
            draw.DrawFrame();
            SDL_RenderPresent(renderer);
        }
        // Runs while the window, the renderer and draw still exist.
        GameLoop::Shutdown();
    }
    // The renderer belongs to the window, so it goes first, and the SDL library closes last.
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    TTF_Quit();
    SDL_Quit();
    return 0;
}
