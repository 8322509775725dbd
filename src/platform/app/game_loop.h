#pragma once
#include <functional>
#include <string>

#include "platform/app/app_options.h"

class Presenter;

// The one game loop every back end drives: SetPresenter and Boot once, Frame (headless, one fixed
// step a frame) or Advance (window and page, as many fixed steps as real time asks) once per
// displayed frame, Shutdown once. Never blocks, so a browser frame callback can drive it too.
//
// The world only ever moves in fixed steps of StepSeconds, in every front end, so a run is its
// seed, its store and its stamped inputs, and plays again exactly (platform/replay/). Input fed
// between steps enters the next step (Time::frameCount() + 1 during the feeding).
//
// A displayed frame, in the order it runs (0, then 1-5 once for each step it runs, then 6):
//   0. the back end feeds the input that came since the last frame (Input's pointer, touches, keys)
//   1. the step hook (the replay player feeds a recorded step's input here)
//   2. World::Tick: the clock advances (Time), then the world's frame table in world.h, steps 1-8
//      (behaviours, routines, the engine systems in FrameSystem order, triggers, destroys, a load)
//   3. PrefStore::Tick: a store dirty for its save delay is written
//   4. SaveNotice::Follow: the "progress not saved" notice shows or hides after the last save
//   5. Input::BeginFrame: this step's presses, releases and ended touches age, so the next step
//      reads only what arrives before it
//   6. the presenter draws and shows the latest state (headless without --render: nothing)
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
    static constexpr float StepSeconds = 1.0f / 60.0f;
    // Steps one displayed frame may run: the 0.1 s clamp (Time::MaxDelta) in steps, so a stall
    // moves the world no further than it ever did and never runs away.
    static constexpr int MaxStepsPerFrame = 6;

    // One displayed frame of one step of `realDelta` seconds: 1-6 above (headless, tests).
    static void Frame(float realDelta);
    // One displayed frame after `realDelta` seconds of real time: as many fixed steps as the time
    // since the last step asks (at most MaxStepsPerFrame; the rest of a longer stall is dropped),
    // then the latest state drawn. Returns the steps run; a 120 Hz display runs one every other frame.
    // `maxSteps` lower: a replay's last step is not run past.
    static int Advance(double realDelta, int maxSteps = MaxStepsPerFrame);
    // One step, not drawn (a replay played unseen up to where it is watched).
    static void StepUnseen();
    // No real time is owed to the world any more (a new run in the same process, tests).
    static void ResetClock();
    // Inside a step (World::Tick and the store's tick): input fed now comes from the game itself
    // (the built-in player), not from outside it.
    static bool Stepping();
    // The seed Boot gave the generator (--seed, or one from the clock).
    static unsigned long long Seed();
    // Called before every step, outside it; one at a time (the replay player), empty = none.
    static void SetStepHook(std::function<void()> hook);
    // Saves the store, logs `quit`, tears the world down and forgets the presenter.
    static void Shutdown();

    // Code that must run after the store is open and before the first scene (registered statically).
    static void AddStartupHook(int order, std::function<void()> hook);
    // Code that puts the game's own one-of-a-kind state back as it was at the process's start
    // (registered statically), run by whoever boots a second run in one process (a replay checker).
    static void AddNewRunHook(std::function<void()> hook);
    static void RunNewRunHooks();
};

// `static const NewRunHook hook([] { … });` — see GameLoop::AddNewRunHook.
struct NewRunHook {
    explicit NewRunHook(std::function<void()> hook) { GameLoop::AddNewRunHook(std::move(hook)); }
};

// `static const StartupHook hook(10, [] { … });` runs at Boot in ascending order.
struct StartupHook {
    StartupHook(int order, std::function<void()> hook) { GameLoop::AddStartupHook(order, std::move(hook)); }
};
