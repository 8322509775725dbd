#include "platform/driver/loop_script_driver.h"

#include <utility>

#include "platform/app/application.h"
#include "platform/time/time.h"

LoopScriptDriver::LoopScriptDriver(std::function<void()> frame, double limitSeconds)
    : frame_(std::move(frame)), limit_(limitSeconds) {}

void LoopScriptDriver::Step() {
    // The limit first: a loop that quits by itself at the limit still reports the cut script.
    if (Time::realtimeAsDouble() >= limit_ - 1e-9) throw ScriptStop{true};
    if (Application::isQuitting()) throw ScriptStop{};
    frame_();
}

void LoopScriptDriver::Advance(double seconds) {
    const double end = Time::realtimeAsDouble() + seconds;
    while (Time::realtimeAsDouble() < end - 1e-9) Step();
}
