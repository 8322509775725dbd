#include "platform/backends/sdl/window_mode.h"

bool WindowMode::Press(bool fullscreenNow, Placement now) {
    before_ = windowed_;
    // Only a window going full screen tells where it stood: a full-screen one covers the desktop.
    if (!fullscreenNow) windowed_ = now;
    return !fullscreenNow;
}

void WindowMode::Refused() { windowed_ = before_; }

std::optional<WindowMode::Placement> WindowMode::TakeWindowed() {
    auto placement = windowed_;
    windowed_.reset();
    return placement;
}
