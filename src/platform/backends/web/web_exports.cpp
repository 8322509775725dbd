#include <emscripten.h>

#include <optional>

#include "platform/app/application.h"
#include "platform/audio/audio_mixer.h"
#include "platform/backends/web/web_page.h"
#include "platform/input/input.h"

// What the page tells the game: pointers, keys, visibility, and the audio device's pull. Pointer
// positions come in canvas pixels, origin top left; the game's screen is the canvas, origin bottom
// left. As on phones, every finger is a touch and the first one down also drives the pointer.
namespace {
struct Pointers {
    std::optional<int> primary;  // the finger that drives the pointer
    bool mouseDown = false;
} pointers;

Vector2 ToScreen(float x, float y) {
    int w = 0, h = 0;
    sidestrike_page_size(&w, &h);
    return {x, static_cast<float>(h) - 1 - y};
}

std::optional<KeyCode> KeyOf(int code) {
    switch (code) {
        case 1:
            return KeyCode::LeftArrow;
        case 2:
            return KeyCode::RightArrow;
        case 3:
            return KeyCode::UpArrow;
        case 4:
            return KeyCode::DownArrow;
        case 5:
            return KeyCode::Escape;  // also the phone's back button
        case 6:
            return KeyCode::Space;
        case 7:
            return KeyCode::Return;
        default:
            return std::nullopt;
    }
}
}  // namespace

extern "C" {
// kind: 0 down, 1 move, 2 up, 3 cancelled.
EMSCRIPTEN_KEEPALIVE void sidestrike_web_pointer(int kind, int id, int touch, float x, float y) {
    const Vector2 p = ToScreen(x, y);
    if (!touch) {
        if (kind == 0) {
            Input::PointerDown(p);
            pointers.mouseDown = true;
        } else if (kind == 1) {
            Input::PointerMove(p);
        } else if (pointers.mouseDown) {
            pointers.mouseDown = false;
            Input::PointerUp(p);
        }
        return;
    }
    const TouchPhase phase = kind == 0   ? TouchPhase::Began
                             : kind == 1 ? TouchPhase::Moved
                             : kind == 2 ? TouchPhase::Ended
                                         : TouchPhase::Canceled;
    Input::TouchEvent(id, p, phase);
    if (kind == 0 && !pointers.primary && !pointers.mouseDown) {
        pointers.primary = id;
        Input::PointerDown(p);
    } else if (pointers.primary && *pointers.primary == id) {
        if (kind == 1) Input::PointerMove(p);
        if (kind >= 2) {
            Input::PointerUp(p);
            pointers.primary.reset();
        }
    }
}

EMSCRIPTEN_KEEPALIVE void sidestrike_web_key(int code, int down) {
    if (auto k = KeyOf(code)) down ? Input::KeyDown(*k) : Input::KeyUp(*k);
}

// The page went out of sight (another tab, the phone's home screen) or came back. Pausing saves a
// dirty store; the folder is written back to the browser's storage whatever: the page may never
// come back.
EMSCRIPTEN_KEEPALIVE void sidestrike_web_hidden(int hidden) {
    Application::SetPaused(hidden != 0);
    sidestrike_page_audio_pause(hidden);
    if (hidden) sidestrike_page_store_flush();
}

EMSCRIPTEN_KEEPALIVE void sidestrike_web_mix(float* interleavedStereo, int frames) {
    AudioMixer::Get().Mix(interleavedStereo, frames);
}
}
