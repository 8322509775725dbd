#pragma once
#include <functional>
#include <string>

#include "platform/app/app_options.h"

// The one game loop both back ends drive: Boot once, Frame once per displayed frame (the back end
// feeds input before it and draws after it), Shutdown once. Never blocks, so a browser frame
// callback can drive it too.
class GameLoop {
public:
    static constexpr const char* StartScene = "Splash";

    // Opens the event log and the store, seeds the generator, runs the start-up hooks (persistent
    // managers) and queues the first scene. Returns false with `error` set when it cannot start.
    static bool Boot(const AppOptions& options, std::string& error);
    static void Frame(float realDelta);
    // Saves the store, logs `quit` and tears the world down.
    static void Shutdown();

    // Code that must run after the store is open and before the first scene (registered statically).
    static void AddStartupHook(int order, std::function<void()> hook);
};

// `static const StartupHook hook(10, [] { … });` runs at Boot in ascending order.
struct StartupHook {
    StartupHook(int order, std::function<void()> hook) { GameLoop::AddStartupHook(order, std::move(hook)); }
};
