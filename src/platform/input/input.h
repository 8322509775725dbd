#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/math.h"

// Keys the game reads (arrow keys in the boss duel, Escape as the phone's back key, the digits 1 to
// 3 of the battle's skill slots, the letters a player may put the strikes on).
enum class KeyCode {
    None,
    LeftArrow,
    RightArrow,
    UpArrow,
    DownArrow,
    Escape,
    Space,
    Return,
    F11,
    Alpha1,
    Alpha2,
    Alpha3,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Count
};

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// One finger on the screen. Positions are in pixels with the origin at the bottom left.
struct Touch {
    int fingerId = 0;
    Vector2 position;
    TouchPhase phase = TouchPhase::Began;
};

// Input state of the current frame, filled by the back end between frames. The primary pointer is
// the mouse or the first finger. Positions: pixels, origin bottom left.
class Input {
public:
    static bool GetMouseButtonDown(int button);  // went down this frame
    static bool GetMouseButton(int button);      // held
    static bool GetMouseButtonUp(int button);    // released this frame
    static Vector3 mousePosition();
    static int touchCount();
    static Touch GetTouch(int index);
    static bool GetKeyDown(KeyCode key);
    static bool GetKey(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    // Whether the arrow key of that side (-1 left, +1 right) went down this frame as a tap on that
    // side. The desktop's arrow keys stand for taps at the centres of the two screen halves, so
    // they obey the taps' rule: a key whose tap would land on a widget (the pause panel, a result
    // dialog, an ad) is no tap.
    static bool GetSideKeyDown(int side);
    // The key that strikes on that side (-1 left, +1 right): the arrow keys until the player
    // puts a strike on another key.
    static KeyCode SideKey(int side);
    static void SetSideKey(int side, KeyCode key);

    // A key capture (the options' "press a key"): while one runs, the next key that goes down is
    // kept for it and reaches nothing else, Escape included, so the key a player picks never acts.
    static void BeginKeyCapture();
    static void CancelKeyCapture();
    static bool IsCapturingKey();
    // The key the capture caught, once; the capture ends with it.
    static std::optional<KeyCode> TakeCapturedKey();

    // The game loop, once a step after the world has read it (game_loop.h, 5): ages "this frame"
    // flags, so the next step sees only what arrives before it.
    static void BeginFrame();
    // Back end: the input that came since the last frame (mouse and fingers through PrimaryPointer).
    static void PointerDown(Vector2 position);  // also logs the `tap` event
    // A finger that lands while another drives the pointer: a tap of its own, logged as one.
    static void LogTap(Vector2 position);
    static void PointerMove(Vector2 position);
    static void PointerUp(Vector2 position);
    static void TouchEvent(int fingerId, Vector2 position, TouchPhase phase);
    static void KeyDown(KeyCode key);
    static void KeyUp(KeyCode key);
    static void Reset();
    static std::optional<KeyCode> KeyFromName(const std::string& name);
    // The name KeyFromName reads ("left", "a", "1"); "" for None.
    static std::string KeyName(KeyCode key);
    // The name a player reads on a key ("Left arrow", "A", "1").
    static std::string KeyLabel(KeyCode key);

    // The half of the screen that x (pixels from the left) falls in: -1 left, +1 right, the middle
    // counting as right. Taps, the `tap` event and every mode that reads a side go by this one rule.
    static int SideOf(float x);
    // The centre of that half (-1 left, +1 right) in pixels: where a tap on that side lands.
    static Vector2 SideCentre(int side);
};

// Answers "is this screen point over a widget" and "where is the widget called NAME". The UI layer
// installs the real provider; until then nothing is a widget.
class WidgetQuery {
public:
    struct Provider {
        virtual ~Provider() = default;
        virtual bool IsOverWidget(Vector2 screenPosition) const = 0;
        // Centre (pixels, origin bottom left) of the active, visible widget at that name or path.
        virtual std::optional<Vector2> FindClickable(const std::string& path) const = 0;
        // Whether the widget at that name or path takes the pointer (a locked button does not).
        // Providers without such widgets find everything interactable.
        virtual bool IsInteractable(const std::string& /*path*/) const { return true; }
    };
    static void SetProvider(const Provider* provider) { provider_ = provider; }
    static const Provider* provider() { return provider_; }
    static bool IsOverWidget(Vector2 screenPosition) { return provider_ && provider_->IsOverWidget(screenPosition); }
    static std::optional<Vector2> FindClickable(const std::string& path) {
        return provider_ ? provider_->FindClickable(path) : std::nullopt;
    }
    static bool IsInteractable(const std::string& path) { return !provider_ || provider_->IsInteractable(path); }

private:
    static inline const Provider* provider_ = nullptr;
};

// The engine's "is the pointer over a user-interface element" test, for the primary pointer or a finger.
class EventSystem {
public:
    static bool IsPointerOverGameObject();
    static bool IsPointerOverGameObject(int fingerId);
};
