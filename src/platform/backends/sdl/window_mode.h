#pragma once
#include <optional>

// The window's switch between a window and desktop full screen (F11). Going full screen remembers
// where the window stood and how large it was, and coming back puts it there again, as not every
// window manager does by itself. No SDL here, so the rule is tested on its own.
class WindowMode {
public:
    // A window's place on the desktop and its size, in window points.
    struct Placement {
        int x = 0, y = 0, width = 0, height = 0;
        bool operator==(const Placement&) const = default;
    };

    // The F11 press, given whether the window is full screen now (as the system reports it, which
    // also covers a change the window manager made) and where it stands: returns whether to ask for
    // full screen. Going full screen from a window remembers `now`.
    bool Press(bool fullscreenNow, Placement now);
    // The system refused the change just asked for: nothing is remembered from it.
    void Refused();
    // Once the window has left full screen: where it goes back to, given once (nullopt when nothing
    // was remembered, e.g. the window started full screen).
    std::optional<Placement> TakeWindowed();

private:
    std::optional<Placement> windowed_;  // where the window stood before full screen
    std::optional<Placement> before_;    // what a refused press gives back
};
