/*
 * Keeps one process-wide input state that incoming pointer, touch and key calls write and queries
 * read. Each such call first reports itself to the feed observer, then changes the state, so the
 * observer sees input in arrival order. BeginFrame ages the one-frame flags and lets held-back
 * releases through; it has to run between steps, or a single press would read as new in every
 * step. InputFeed::Apply sends a stored piece back through the same calls. The side-key and
 * over-widget queries combine this state with what covers the screen.
 */
#include "platform/input/input.h"

#include <array>
#include <utility>

#include "platform/app/application.h"
#include "platform/app/screen.h"
#include "platform/base/event_log.h"
#include "platform/input/input_feed.h"

namespace {
struct State {
    // down and up are edges that last one frame; held is the level between them and survives
    // BeginFrame.
    bool down = false, held = false, up = false;
    Vector2 pointer;
    std::vector<Touch> touches;
    std::array<bool, static_cast<size_t>(KeyCode::Count)> keyDown{}, key{}, keyUp{};
    // A press and release inside one frame still reads as a press this frame and a release next.
    bool releasePending = false;
    // The same for fingers: the end of a touch that began this frame is held for the next frame.
    std::vector<std::pair<int, TouchPhase>> touchEndPending;
    KeyCode leftKey = KeyCode::LeftArrow, rightKey = KeyCode::RightArrow;
    // While capturing is set, KeyDown diverts the next key into captured, where it waits until
    // TakeCapturedKey or a new capture clears it.
    bool capturing = false;
    std::optional<KeyCode> captured;
};
State& S() {
    static State s;
    return s;
}
size_t K(KeyCode k) { return static_cast<size_t>(k); }
}  // namespace

// Only button 0 exists here; any other number reads as not pressed.
bool Input::GetMouseButtonDown(int button) { return button == 0 && S().down; }
bool Input::GetMouseButton(int button) { return button == 0 && S().held; }
bool Input::GetMouseButtonUp(int button) { return button == 0 && S().up; }
Vector3 Input::mousePosition() { return S().pointer; }
int Input::touchCount() { return static_cast<int>(S().touches.size()); }
Touch Input::GetTouch(int index) {
    auto& t = S().touches;
    // An index out of range gives a default Touch, finger 0 in phase Began, which looks like a
    // real one, so bound the index by touchCount() first.
    return index >= 0 && index < static_cast<int>(t.size()) ? t[static_cast<size_t>(index)] : Touch{};
}
bool Input::GetKeyDown(KeyCode key) { return S().keyDown[K(key)]; }
bool Input::GetKey(KeyCode key) { return S().key[K(key)]; }
bool Input::GetKeyUp(KeyCode key) { return S().keyUp[K(key)]; }

void Input::BeginFrame() {
    State& s = S();
    s.down = false;
    s.up = false;
    // A press and release in frame 1 read as down and held there; this turns them into up without
    // held in frame 2, and the next call clears up.
    if (s.releasePending) {
        s.releasePending = false;
        s.held = false;
        s.up = true;
    }
    // Only the edges are cleared: key keeps its value, so GetKey stays true until KeyUp arrives.
    s.keyDown.fill(false);
    s.keyUp.fill(false);
    // Ended touches are seen for one frame; the rest settle to stationary.
    std::vector<Touch> kept;
    for (Touch t : s.touches) {
        if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) continue;
        t.phase = TouchPhase::Stationary;
        // Runs after the phase is set to stationary, so a held-back end wins. Finger 3 landing and
        // lifting in frame 1 reads Began there, Ended in frame 2, and is dropped at the start of
        // frame 3.
        for (auto& [finger, phase] : s.touchEndPending)
            if (finger == t.fingerId) t.phase = phase;
        kept.push_back(t);
    }
    s.touches = kept;
    s.touchEndPending.clear();
}

namespace {
std::function<void(const InputFeed&)>& FeedObserver() {
    static std::function<void(const InputFeed&)> observer;
    return observer;
}
void Fed(InputFeed::Kind kind, Vector2 position, int finger = 0, TouchPhase phase = TouchPhase::Began,
         KeyCode key = KeyCode::None) {
    // Tests for an observer first, so no record is built when nobody listens.
    if (FeedObserver()) InputFeed::Notify(InputFeed{kind, position, finger, phase, key});
}
}  // namespace

void InputFeed::SetObserver(std::function<void(const InputFeed&)> observer) { FeedObserver() = std::move(observer); }
void InputFeed::Notify(const InputFeed& feed) {
    if (FeedObserver()) FeedObserver()(feed);
}

// Because this goes through the ordinary Input calls, an installed observer is notified of applied
// pieces too, and a Down logs its tap again.
void InputFeed::Apply() const {
    switch (kind) {
        case Kind::Down:
            Input::PointerDown(position);
            break;
        case Kind::Move:
            Input::PointerMove(position);
            break;
        case Kind::Up:
            Input::PointerUp(position);
            break;
        case Kind::Touch:
            Input::TouchEvent(finger, position, phase);
            break;
        case Kind::KeyDown:
            Input::KeyDown(key);
            break;
        case Kind::KeyUp:
            Input::KeyUp(key);
            break;
    }
}

void Input::PointerDown(Vector2 p) {
    Fed(InputFeed::Kind::Down, p);
    State& s = S();
    s.pointer = p;
    s.down = true;
    s.held = true;
    LogTap(p);
}

void Input::LogTap(Vector2 p) {
    const int side = SideOf(p.x);
    // Logged with the origin at the top left, as scripts and screenshots count pixels.
    EventLog::Emit("tap",
                   {{"x", static_cast<int>(p.x)}, {"y", Screen::height() - 1 - static_cast<int>(p.y)}, {"side", side}});
}

void Input::PointerMove(Vector2 p) {
    Fed(InputFeed::Kind::Move, p);
    S().pointer = p;
}

void Input::PointerUp(Vector2 p) {
    Fed(InputFeed::Kind::Up, p);
    State& s = S();
    s.pointer = p;
    // down still set means no BeginFrame has run since the press. Clearing held now would hide the
    // press from code that polls GetMouseButton, so only the pending flag is set.
    if (s.down) {
        s.releasePending = true;  // released within the frame it went down
        return;
    }
    s.held = false;
    s.up = true;
}

void Input::TouchEvent(int fingerId, Vector2 position, TouchPhase phase) {
    Fed(InputFeed::Kind::Touch, position, fingerId, phase);
    auto& touches = S().touches;
    for (Touch& t : touches)
        if (t.fingerId == fingerId) {
            // The position follows at once even where the phase below is held back, so a finger
            // that lands and slides in one frame reads Began at its latest point.
            t.position = position;
            // A touch that began this frame keeps reading as Began until the next frame; if it also
            // ended, the end shows next frame so the tap is not lost.
            if (t.phase == TouchPhase::Began && (phase == TouchPhase::Ended || phase == TouchPhase::Canceled))
                S().touchEndPending.emplace_back(fingerId, phase);
            else if (!(t.phase == TouchPhase::Began && phase == TouchPhase::Moved))
                t.phase = phase;
            return;
        }
    // A finger id not in the list starts a new entry with whatever phase it came with.
    touches.push_back(Touch{fingerId, position, phase});
}

void Input::KeyDown(KeyCode key) {
    Fed(InputFeed::Kind::KeyDown, {}, 0, TouchPhase::Began, key);
    State& s = S();
    if (key == KeyCode::None || key == KeyCode::Count) return;
    if (s.capturing) {
        s.capturing = false;
        s.captured = key;
        // Held from here, but not pressed: its release is seen and nothing acts on the press.
        s.key[K(key)] = true;
        return;
    }
    // A key that is already down gives no new edge, so repeated KeyDown calls while it is held
    // count as one press. This also keeps repeats of a just captured key silent.
    if (!s.key[K(key)]) s.keyDown[K(key)] = true;
    s.key[K(key)] = true;
}

void Input::KeyUp(KeyCode key) {
    Fed(InputFeed::Kind::KeyUp, {}, 0, TouchPhase::Began, key);
    State& s = S();
    if (key == KeyCode::None || key == KeyCode::Count) return;
    // keyDown is left alone, so a key tapped within one frame reads as both down and up in it,
    // with GetKey already false.
    s.key[K(key)] = false;
    s.keyUp[K(key)] = true;
}

// Also returns the side keys to the arrows and drops a running capture. The feed observer lives
// outside State and stays installed.
void Input::Reset() { S() = State{}; }

std::optional<KeyCode> Input::KeyFromName(const std::string& name) {
    if (name == "left") return KeyCode::LeftArrow;
    if (name == "right") return KeyCode::RightArrow;
    if (name == "up") return KeyCode::UpArrow;
    if (name == "down") return KeyCode::DownArrow;
    if (name == "escape") return KeyCode::Escape;
    if (name == "space") return KeyCode::Space;
    if (name == "enter") return KeyCode::Return;
    if (name == "1") return KeyCode::Alpha1;
    if (name == "2") return KeyCode::Alpha2;
    if (name == "3") return KeyCode::Alpha3;
    // Lower case only, and it relies on KeyCode listing A to Z without gaps: "d" is A + 3, which
    // is D.
    if (name.size() == 1 && name[0] >= 'a' && name[0] <= 'z')
        return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (name[0] - 'a'));
    return std::nullopt;
}

std::string Input::KeyName(KeyCode key) {
    switch (key) {
        case KeyCode::LeftArrow:
            return "left";
        case KeyCode::RightArrow:
            return "right";
        case KeyCode::UpArrow:
            return "up";
        case KeyCode::DownArrow:
            return "down";
        case KeyCode::Escape:
            return "escape";
        case KeyCode::Space:
            return "space";
        case KeyCode::Return:
            return "enter";
        case KeyCode::F11:
            return "f11";
        case KeyCode::Alpha1:
            return "1";
        case KeyCode::Alpha2:
            return "2";
        case KeyCode::Alpha3:
            return "3";
        default:
            break;
    }
    if (key >= KeyCode::A && key <= KeyCode::Z)
        return std::string(1, static_cast<char>('a' + (static_cast<int>(key) - static_cast<int>(KeyCode::A))));
    return "";
}

std::string Input::KeyLabel(KeyCode key) {
    switch (key) {
        case KeyCode::LeftArrow:
            return "Left arrow";
        case KeyCode::RightArrow:
            return "Right arrow";
        case KeyCode::UpArrow:
            return "Up arrow";
        case KeyCode::DownArrow:
            return "Down arrow";
        case KeyCode::Escape:
            return "Escape";
        case KeyCode::Space:
            return "Space";
        case KeyCode::Return:
            return "Enter";
        case KeyCode::F11:
            return "F11";
        default:
            break;
    }
    // Letters and digits reuse the script name in upper case: "a" becomes "A", "1" stays, and a
    // key without a name stays empty.
    std::string name = KeyName(key);
    for (char& c : name) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    return name;
}

// Any side other than -1 counts as right, here and in SetSideKey.
KeyCode Input::SideKey(int side) { return side == -1 ? S().leftKey : S().rightKey; }

void Input::SetSideKey(int side, KeyCode key) { (side == -1 ? S().leftKey : S().rightKey) = key; }

void Input::BeginKeyCapture() {
    S().capturing = true;
    // Drops a key caught earlier but never taken, so it cannot pass for the answer to this
    // capture.
    S().captured.reset();
}

void Input::CancelKeyCapture() { S().capturing = false; }

bool Input::IsCapturingKey() { return S().capturing; }

std::optional<KeyCode> Input::TakeCapturedKey() {
    std::optional<KeyCode> key = S().captured;
    S().captured.reset();
    return key;
}

namespace {
// A full-screen ad covers every point, whether it draws a panel (window, page) or not (headless).
bool Covered(Vector2 screen) { return Application::isCovered() || WidgetQuery::IsOverWidget(screen); }
}  // namespace

// The cover test looks at the centre of the half, not at the pointer, since a key has no position
// of its own.
bool Input::GetSideKeyDown(int side) { return GetKeyDown(SideKey(side)) && !Covered(SideCentre(side)); }

// On a screen 1080 wide the split is 540: x = 539.9 truncates to 539 and is left, 540 is right.
int Input::SideOf(float x) { return static_cast<int>(x) < Screen::width() / 2 ? -1 : 1; }

Vector2 Input::SideCentre(int side) {
    // The quarter points lie well inside their halves: at 1080 by 1920 they are (270, 960) and
    // (810, 960), which SideOf reads back as -1 and 1.
    return {Screen::width() * (side == -1 ? 0.25f : 0.75f), Screen::height() * 0.5f};
}

bool EventSystem::IsPointerOverGameObject() { return Covered(Input::mousePosition()); }

bool EventSystem::IsPointerOverGameObject(int fingerId) {
    for (const Touch& t : S().touches)
        if (t.fingerId == fingerId) return Covered(t.position);
    // A finger no longer in the list has no position to test, so only a full-screen ad counts as
    // covering it.
    return Application::isCovered();
}
