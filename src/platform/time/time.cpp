/*
 * Keeps a real, an unscaled and a scaled clock, all moved on by BeginFrame, with the time scale
 * applied last.
 */
#include "platform/time/time.h"

#include <algorithm>

#include "platform/base/event_log.h"

Event<float> Time::OnTimeScaleChanged;

void Time::SetTimeScale(float scale) {
    scale = std::max(0.0f, scale);
    if (scale == timeScale_) return;
    timeScale_ = scale;
    // Slow motion, pauses and dialogs all go through here, so the log sees every change.
    EventLog::Emit("timescale", {{"value", scale}});
    OnTimeScaleChanged.Raise(scale);
}

void Time::BeginFrame(float realDelta) {
    realDelta = std::max(0.0f, realDelta);
    realtime_ += realDelta;
    // realtime_ has already taken the whole step: a 0.5 s stall at time scale 0.5 adds 0.5 there,
    // 0.1 to unscaledTime_ and 0.05 to time_.
    unscaledDeltaTime_ = held_ ? 0.0f : std::min(realDelta, MaxDelta);
    deltaTime_ = unscaledDeltaTime_ * timeScale_;
    unscaledTime_ += unscaledDeltaTime_;
    time_ += deltaTime_;
    ++frameCount_;
}

void Time::Reset() {
    timeScale_ = 1;
    deltaTime_ = unscaledDeltaTime_ = 0;
    time_ = unscaledTime_ = realtime_ = 0;
    fixedDeltaTime_ = 0.02f;
    frameCount_ = 0;
    held_ = false;
}
