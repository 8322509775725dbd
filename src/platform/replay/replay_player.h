#pragma once
#include <functional>
#include <string>

#include "platform/app/app_options.h"
#include "platform/replay/replay_file.h"

// Plays a recorded run into the game loop: boots as the run booted and, before each step, hands
// the game what reached it at that step when it was played; the device clock gives the reads it
// gave then. Whoever drives the loop runs it step by step until Finished().
class ReplayPlayer {
public:
    // The options the run booted with, on top of `base` (the events file, the back end's own).
    static AppOptions OptionsFor(const ReplayFile& file, const AppOptions& base);
    // Before GameLoop::Boot with OptionsFor's options: opens the recorded store (detached from the
    // disk) and takes the seams. `resize` changes the screen the presenter reports.
    static void Begin(const ReplayFile& file, std::function<void(int width, int height)> resize);
    static bool Playing();
    // Every recorded step has been played.
    static bool Finished();
    static long StepsLeft();
    // The step a person watching starts at (the run's scene), 0 for the start.
    static long WatchFrom();
    // "" while the game asked for what was recorded; else the first way it did not (a clock read
    // past the recorded ones): the run is no longer the one recorded.
    static std::string Divergence();
    static void End();
};
