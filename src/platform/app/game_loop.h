#pragma once
#include <functional>
#include <string>

#include "platform/app/app_options.h"

class Presenter;

// The one game loop both back ends drive: SetPresenter and Boot once, Frame once per displayed frame
// (the back end feeds input before it; the presenter draws at its end), Shutdown once. Never blocks,
// so a browser frame callback can drive it too.
class GameLoop {
public:
    static constexpr const char* StartScene = "Splash";

    // The back end's presenter, handed over by whoever calls Boot, before Boot; it must outlive the
    // loop (Shutdown forgets it). nullptr: nothing presents, as in tests that tick the world directly.
    static void SetPresenter(Presenter* presenter);
    static Presenter* presenter();

    // Opens the event log and the store, seeds the generator, runs the start-up hooks (persistent
    // managers) and queues the first scene. Returns false with `error` set when it cannot start.
    static bool Boot(const AppOptions& options, std::string& error);
    // Ticks the world with `realDelta` seconds, then has the presenter draw the result.
    static void Frame(float realDelta);
    // Saves the store, logs `quit`, tears the world down and forgets the presenter.
    static void Shutdown();

    // Code that must run after the store is open and before the first scene (registered statically).
    static void AddStartupHook(int order, std::function<void()> hook);
};

// `static const StartupHook hook(10, [] { … });` runs at Boot in ascending order.
struct StartupHook {
    StartupHook(int order, std::function<void()> hook) { GameLoop::AddStartupHook(order, std::move(hook)); }
};
