/*
 * Points out the half of the screen the tutorial wants tapped and answers taps on the other half.
 * Update copies the wanted side from the fighter each frame, OnRecord compares logged taps with
 * that copy, and Draw paints from both. A side of 0 turns everything off: taps are ignored, the
 * wrong-tap cue is dropped and nothing is drawn.
 */
#include "battle/fx/tap_hint.h"

#include <algorithm>
#include <cmath>

#include "battle/player.h"
#include "battle/player_state.h"
#include "platform/base/event_log.h"
#include "platform/camera/camera.h"
#include "platform/time/time.h"

void TapHint::OnEnable() {
    listener_ = EventLog::AddListener([this](const Json& line) { OnRecord(line); });
}

void TapHint::OnDisable() {
    if (listener_ >= 0) EventLog::RemoveListener(listener_);
    listener_ = -1;
}

void TapHint::OnRecord(const Json& line) {
    if (side_ == 0 || line.value("event", std::string()) != "tap") return;
    const int tapped = line.value("side", 0);
    // A tap logged without a side reads as 0 and gives no cue; each further wrong tap restarts the
    // full cue time.
    if (tapped != 0 && tapped != side_) {
        wrongSide_ = tapped;
        wrongLeft_ = WrongCueTime;
    }
}

void TapHint::Update() {
    const Player* player = Player::Instance.get();
    const int side =
        player && player->isTutorialMode && player->state != PlayerState::Dead ? player->TutorialModeSide : 0;
    // Compared before side_ is overwritten, so the pulse restarts whenever the hint appears or
    // changes side.
    if (side != side_) pulse_ = 0;
    side_ = side;
    pulse_ += Time::unscaledDeltaTime();
    // Zeroed with the hint, so a leftover cue can't show up when the next one appears.
    wrongLeft_ = side_ == 0 ? 0 : std::max(0.0f, wrongLeft_ - Time::unscaledDeltaTime());
}

void TapHint::Draw(DrawList& list) {
    Camera* cam = Camera::main();
    if (!cam || side_ == 0) return;
    list.Begin(DrawSpace::World, sortingLayer, sortingOrder);
    const float h = cam->orthographicSize, w = h * cam->aspect();
    const Vector3 c = cam->transform().position();
    // Swings between 0 and 1 about once a second, starting from 0.5.
    const float glow = 0.5f + 0.5f * std::sin(pulse_ * 6.0f);
    // The half to tap, lit softly from the fighter's line outwards.
    const float x0 = c.x, x1 = c.x + side_ * w;
    // On the left side x1 is smaller than x0; min and max keep the corners in the same order
    // either way.
    list.Polygon({{std::min(x0, x1), c.y - h},
                  {std::max(x0, x1), c.y - h},
                  {std::max(x0, x1), c.y + h},
                  {std::min(x0, x1), c.y + h}},
                 Color(1, 0.9f, 0.5f, 0.05f + 0.05f * glow));
    // A wrong tap shakes the arrow for a moment.
    const float shake = wrongLeft_ > 0 ? std::sin(wrongLeft_ * 60) * 0.25f * (wrongLeft_ / WrongCueTime) : 0;
    const float size = h * (0.2f + 0.02f * glow);
    // The arrow rests 55% of the way to the screen edge, and the glow pushes it up to 0.4 units
    // further out.
    const Vector2 at{c.x + side_ * w * 0.55f + side_ * glow * 0.4f + shake, c.y - h * 0.05f};
    list.Sprite(side_ > 0 ? "arrow_right" : "arrow_left", Affine2::TRS(at, 0, {size, size}), Color::white());
    const float text = h * 0.1f;
    list.Text("TAP", {at.x + 0.12f, at.y - size * 0.62f - text * 0.55f - 0.12f}, text, Color(0, 0, 0, 0.7f));
    list.Text("TAP", {at.x, at.y - size * 0.62f - text * 0.55f}, text, Color::Hex(0xFFE066));
    if (wrongLeft_ > 0 && wrongSide_ != 0) {
        // Full strength for the first half of the cue, then fading: with 0.175 s of 0.7 left it is
        // 0.5.
        const float a = std::min(1.0f, wrongLeft_ / (WrongCueTime * 0.5f));
        const Vector2 x{c.x + wrongSide_ * w * 0.55f, c.y - h * 0.05f};
        const float r = h * 0.07f;
        const Color red(0.95f, 0.25f, 0.25f, 0.9f * a);
        list.Line({x.x - r, x.y - r}, {x.x + r, x.y + r}, r * 0.3f, red);
        list.Line({x.x - r, x.y + r}, {x.x + r, x.y - r}, r * 0.3f, red);
        list.Text("OTHER SIDE", {x.x, x.y - r - text * 0.8f}, text * 0.7f, Color(1, 0.85f, 0.85f, a));
    }
}
