#pragma once
#include "platform/object/event.h"

// The frame clock. The back end passes elapsed real time in (headless: fixed 1/60 s frames); a
// frame's delta is clamped to MaxDelta so a stall never teleports anything. Scaled values follow
// timeScale (slow motion lowers it, pause sets it to 0); unscaled ones do not.
class Time {
public:
    static constexpr float MaxDelta = 0.1f;  // seconds

    static float timeScale() { return timeScale_; }
    static void SetTimeScale(float scale);  // raises OnTimeScaleChanged when the value changes
    static float deltaTime() { return deltaTime_; }
    static float unscaledDeltaTime() { return unscaledDeltaTime_; }
    static float time() { return static_cast<float>(time_); }  // scaled clock
    static double timeAsDouble() { return time_; }
    static float unscaledTime() { return static_cast<float>(unscaledTime_); }
    static float realtimeSinceStartup() { return static_cast<float>(realtime_); }
    static double realtimeAsDouble() { return realtime_; }
    static float fixedDeltaTime() { return fixedDeltaTime_; }
    static void SetFixedDeltaTime(float step) { fixedDeltaTime_ = step; }
    static long frameCount() { return frameCount_; }

    static Event<float> OnTimeScaleChanged;

    // While held (a full-screen ad covers the game, see Application::SetCovered) the game's clocks
    // stand still whatever the time scale: deltaTime and unscaledDeltaTime are 0, time and
    // unscaledTime stay, and real-time waits of routines wait on. Real time goes on.
    static void SetHeld(bool held) { held_ = held; }
    static bool held() { return held_; }

    // Engine: starts a new frame of `realDelta` seconds.
    static void BeginFrame(float realDelta);
    // Engine and tests: back to the state at process start.
    static void Reset();

private:
    static inline float timeScale_ = 1;
    static inline float deltaTime_ = 0;
    static inline float unscaledDeltaTime_ = 0;
    static inline double time_ = 0;
    static inline double unscaledTime_ = 0;
    static inline double realtime_ = 0;
    static inline float fixedDeltaTime_ = 0.02f;
    static inline long frameCount_ = 0;
    static inline bool held_ = false;
};
