#pragma once
#include <SDL.h>

#include <optional>

#include "platform/backends/sdl/sdl_gamepad.h"
#include "platform/input/input.h"
#include "platform/input/primary_pointer.h"

// Turns SDL's mouse, finger and key events into the engine's input. Positions arrive in window
// coordinates (mouse) or as fractions of the window (fingers) and leave as game screen pixels
// (origin bottom left) inside the drawn area, which may be smaller than the window when its shape
// is outside the supported aspect ratios and on high-DPI displays has more pixels than points.
// A click and the first finger both drive the primary pointer (PrimaryPointer), so each is one tap.
// Game controllers come in as keys (SdlGamepads).
class SdlInput {
public:
    // The window in points, and where the game is drawn inside it in output pixels.
    void SetLayout(int windowW, int windowH, int pixelsW, int pixelsH, SDL_Rect drawn);
    // Feeds one event to the engine; true when it was input.
    bool Handle(const SDL_Event& e);

    std::optional<Vector2> WindowToScreen(float x, float y) const;  // nullopt outside the drawn area
    std::optional<Vector2> FingerToScreen(float fx, float fy) const;
    static std::optional<KeyCode> KeyOf(SDL_Keycode key);
    const SdlGamepads& gamepads() const { return pads_; }

private:
    std::optional<Vector2> PixelsToScreen(float px, float py) const;
    float pointScaleX_ = 1, pointScaleY_ = 1;  // output pixels per window point
    int pixelsW_ = 1, pixelsH_ = 1;
    SDL_Rect drawn_{0, 0, 1, 1};
    PrimaryPointer pointer_;
    SdlGamepads pads_;
};
