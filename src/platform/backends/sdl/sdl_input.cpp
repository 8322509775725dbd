/*
 * Routes SDL events to the primary pointer and the key state. Controllers get the first look at
 * each event, then mouse, finger and keyboard are handled here. Mouse and finger positions are
 * first brought to output pixels, each by its own scale, and then share one step that moves them
 * into the drawn area and flips the y axis. SetLayout supplies these scales and has to be called
 * again whenever the window or the drawn area changes.
 */
#include "platform/backends/sdl/sdl_input.h"

void SdlInput::SetLayout(int windowW, int windowH, int pixelsW, int pixelsH, SDL_Rect drawn) {
    // A window 1280 points wide with an output of 2560 pixels gives 2; an empty window falls back
    // to 1 instead of dividing by zero.
    pointScaleX_ = windowW > 0 ? float(pixelsW) / windowW : 1.0f;
    pointScaleY_ = windowH > 0 ? float(pixelsH) / windowH : 1.0f;
    pixelsW_ = std::max(1, pixelsW);
    pixelsH_ = std::max(1, pixelsH);
    drawn_ = drawn;
}

std::optional<Vector2> SdlInput::PixelsToScreen(float px, float py) const {
    float x = px - drawn_.x, y = py - drawn_.y;
    // The right and bottom edges are exclusive: a width of 1440 accepts x from 0 up to but not
    // including 1440. With the area at y 100 and 800 high, pixel row 100 becomes 799 and row 899
    // becomes 0.
    if (x < 0 || y < 0 || x >= drawn_.w || y >= drawn_.h) return std::nullopt;
    // The drawn area is the game's screen, pixel for pixel.
    return Vector2{x, static_cast<float>(drawn_.h) - 1 - y};
}

std::optional<Vector2> SdlInput::WindowToScreen(float x, float y) const {
    return PixelsToScreen(x * pointScaleX_, y * pointScaleY_);
}

std::optional<Vector2> SdlInput::FingerToScreen(float fx, float fy) const {
    // Finger positions are fractions of the window, so they scale by the full output size and not
    // by pixels per point.
    return PixelsToScreen(fx * pixelsW_, fy * pixelsH_);
}

std::optional<KeyCode> SdlInput::KeyOf(SDL_Keycode k) {
    switch (k) {
        case SDLK_LEFT:
            return KeyCode::LeftArrow;
        case SDLK_RIGHT:
            return KeyCode::RightArrow;
        case SDLK_UP:
            return KeyCode::UpArrow;
        case SDLK_DOWN:
            return KeyCode::DownArrow;
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            return KeyCode::Escape;
        case SDLK_SPACE:
            return KeyCode::Space;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return KeyCode::Return;
        case SDLK_F11:
            return KeyCode::F11;
        case SDLK_1:
        case SDLK_KP_1:
            return KeyCode::Alpha1;
        case SDLK_2:
        case SDLK_KP_2:
            return KeyCode::Alpha2;
        case SDLK_3:
        case SDLK_KP_3:
            return KeyCode::Alpha3;
        default:
            // Letters are mapped by their distance from a, so d gives A + 3; this needs KeyCode to
            // list A to Z in order without gaps.
            if (k >= SDLK_a && k <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (k - SDLK_a));
            return std::nullopt;
    }
}

bool SdlInput::Handle(const SDL_Event& e) {
    if (pads_.Handle(e)) return true;
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
            // Mouse events that SDL made up from a finger are already handled as the finger.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return false;
            // A press on the black bars does not reach the pointer, yet it still counts as input.
            if (auto p = WindowToScreen(float(e.button.x), float(e.button.y))) pointer_.MouseDown(*p);
            return true;
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return false;
            auto p = WindowToScreen(float(e.button.x), float(e.button.y));
            // Released outside the drawn area: still a release, where the pointer was last.
            return pointer_.MouseUp(p ? *p : Vector2(Input::mousePosition()));
        }
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) return false;
            if (auto p = WindowToScreen(float(e.motion.x), float(e.motion.y))) pointer_.MouseMove(*p);
            return true;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            auto p = FingerToScreen(e.tfinger.x, e.tfinger.y);
            if (!p) {
                // Outside the drawn area a touch or a move is dropped, but a lift must still get
                // through, at the last pointer position, or the finger would stay down.
                if (e.type != SDL_FINGERUP) return true;
                p = Vector2(Input::mousePosition());
            }
            const TouchPhase phase = e.type == SDL_FINGERDOWN ? TouchPhase::Began
                                     : e.type == SDL_FINGERUP ? TouchPhase::Ended
                                                              : TouchPhase::Moved;
            pointer_.Finger(e.tfinger.fingerId, *p, phase);
            return true;
        }
        case SDL_KEYDOWN:
            // The system's auto-repeat is swallowed, so a held key gives one KeyDown.
            if (e.key.repeat) return true;
            if (auto k = KeyOf(e.key.keysym.sym)) Input::KeyDown(*k);
            return true;
        case SDL_KEYUP:
            if (auto k = KeyOf(e.key.keysym.sym)) Input::KeyUp(*k);
            return true;
        default:
            return false;
    }
}
