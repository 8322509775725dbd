#pragma once
#include <functional>

#include "platform/driver/script_run.h"

// Script commands on a frame loop that is not the headless driver's (the window's): each Step runs
// one frame of that loop, whatever real time it takes, and spans of time are read off the game's
// real clock, so `wait 2` lasts two seconds of the game's time in a window as it does headless.
class LoopScriptDriver : public FrameScriptDriver {
public:
    // `frame` runs one frame of the loop; the run ends (ScriptStop) once the game's real clock reaches
    // `limitSeconds` or the game quits.
    LoopScriptDriver(std::function<void()> frame, double limitSeconds);

    void Step() override;
    void Advance(double seconds) override;

    double limit() const { return limit_; }

private:
    std::function<void()> frame_;
    double limit_;
};
