#pragma once
#include <functional>
#include <string>

#include "platform/app/app_options.h"

class Presenter;

// The one game loop every back end drives: SetPresenter and Boot once, Frame once per displayed
// frame, Shutdown once. Never blocks, so a browser frame callback can drive it too.
//
// The whole of a displayed frame, in the order it runs:
//   0. the back end feeds the input that came since the last frame (Input's pointer, touches, keys)
//   1. World::Tick: the clock advances (Time), then the world's frame table in world.h, steps 1-8
//      (behaviours, routines, the engine systems in FrameSystem order, triggers, destroys, a load)
//   2. PrefStore::Tick: a store dirty for its save delay is written
//   3. SaveNotice::Follow: the "progress not saved" notice shows or hides after the last save
//   4. Input::BeginFrame: this frame's presses, releases and ended touches age, so the next frame
//      reads only what arrives before it
//   5. the presenter draws and shows the frame (headless without --render: nothing)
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
    // One displayed frame of `realDelta` seconds: steps 1-5 above.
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
