/*
 * Shows which half of the screen the tutorial waits for. Update copies the wanted side from the
 * player, and OnRecord and Draw go by that copy alone, so zero silences both. A tap on the other
 * half only starts a countdown, which Draw turns into a shake, a cross and a caption. The clocks
 * are real time, so the hint keeps moving while game time is slowed or stopped.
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
    listener_.Listen([this](const Json& line) { OnRecord(line); });
}

void TapHint::OnDisable() { listener_.Stop(); }

void TapHint::OnRecord(const Json& line) {
    if (side_ == 0 || line.value("event", std::string()) != "tap") return;
    const int tapped = line.value("side", 0);
    // A tap logged without a side reads as 0 and is ignored. Another wrong tap restarts the cue at
    // full length; a right one leaves a running cue alone.
    if (tapped != 0 && tapped != side_) {
        wrongSide_ = tapped;
        wrongLeft_ = WrongCueTime;
    }
}

void TapHint::Update() {
    const Player* player = Player::Instance.get();
    const int side =
        player && player->isTutorialMode && player->state != PlayerState::Dead ? player->TutorialModeSide : 0;
    // A change of side, even straight from one half to the other, restarts the animation from its
    // beginning.
    if (side != side_) pulse_ = 0;
    side_ = side;
    pulse_ += Time::unscaledDeltaTime();
    // With no hint up the cue is wiped at once, so its remainder cannot show in a later freeze.
    wrongLeft_ = side_ == 0 ? 0 : std::max(0.0f, wrongLeft_ - Time::unscaledDeltaTime());
}

void TapHint::Draw(DrawList& list) {
    Camera* cam = Camera::main();
    if (!cam || side_ == 0) return;
    list.Begin(DrawSpace::World, sortingLayer, sortingOrder);
    const float h = cam->orthographicSize, w = h * cam->aspect();
    const Vector3 c = cam->transform().position();
    const float glow = 0.5f + 0.5f * std::sin(pulse_ * 6.0f);
    const float side = static_cast<float>(side_);
    // The half to tap, lit softly from the fighter's line outwards.
    const float x0 = c.x, x1 = c.x + side * w;
    // For the left half x1 is smaller than x0; min and max keep the corners in the same order for
    // both sides.
    list.Polygon({{std::min(x0, x1), c.y - h},
                  {std::max(x0, x1), c.y - h},
                  {std::max(x0, x1), c.y + h},
                  {std::min(x0, x1), c.y + h}},
                 Color(1, 0.9f, 0.5f, 0.05f + 0.05f * glow));
    // A wrong tap shakes the hint for a moment.
    const float shake = wrongLeft_ > 0 ? std::sin(wrongLeft_ * 60) * 0.25f * (wrongLeft_ / WrongCueTime) : 0;
    // The rings, hand and "TAP" all hang on this point and so shake together; the chevrons take
    // only its height and stay steady.
    const Vector2 spot{c.x + side * w * 0.55f + shake, c.y - h * 0.12f};
    const Color gold = Color::Hex(0xFFE066);
    // Chevrons run from the fighter's side out toward the spot, one after the other.
    for (int i = 0; i < 3; ++i) {
        // A chevron is brightest as its phase wraps to 0. With offsets of 2/3, 1/3 and 0, the
        // inner one wraps after 0.13 seconds, the middle after 0.27 and the outer after 0.4, so
        // the light travels outwards.
        const float phase = std::fmod(pulse_ * 2.5f + static_cast<float>(2 - i) / 3.0f, 1.0f);
        const float cx = c.x + side * w * (0.14f + 0.09f * static_cast<float>(i)), r = h * 0.045f;
        const Color ink(gold.r, gold.g, gold.b, 0.35f + 0.65f * (1 - phase));
        list.Line({cx - side * r, spot.y + r * 1.2f}, {cx + side * r * 0.6f, spot.y}, r * 0.35f, ink);
        list.Line({cx + side * r * 0.6f, spot.y}, {cx - side * r, spot.y - r * 1.2f}, r * 0.35f, ink);
    }
    // The tapped spot ripples out as the finger comes down on it.
    const float tap = std::fmod(pulse_ * 1.4f, 1.0f);
    // Rises to 1 over the first quarter of the cycle, falls back over the second and rests for the
    // other half; at 1 the hand's lift below is zero.
    const float press = tap < 0.25f ? tap / 0.25f : tap < 0.5f ? 1 - (tap - 0.25f) / 0.25f : 0;
    for (int i = 0; i < 2; ++i) {
        // The second ring runs half a cycle behind the first, so one is always spreading while the
        // other fades.
        const float k = std::fmod(tap + 0.5f * static_cast<float>(i), 1.0f);
        const float r = h * (0.03f + 0.09f * k);
        const Color ring(1, 1, 1, 0.8f * (1 - k));
        for (int j = 0; j < 16; ++j) {
            const float a0 = static_cast<float>(j) * Mathf::PI / 8, a1 = a0 + Mathf::PI / 8;
            list.Line({spot.x + std::cos(a0) * r, spot.y + std::sin(a0) * r * 0.55f},
                      {spot.x + std::cos(a1) * r, spot.y + std::sin(a1) * r * 0.55f}, h * 0.008f, ring);
        }
    }
    // Letters and the hand above every effect and the weather.
    list.Begin(DrawSpace::World, LabelLayer, sortingOrder);
    const float size = h * 0.24f;
    const float lift = (1 - press) * h * 0.04f;
    list.Sprite("tap_hand", Affine2::TRS({spot.x + 0.04f * size, spot.y + 0.44f * size + lift}, 0, {size, size}),
                Color::white());
    const float text = h * 0.1f;
    const Vector2 label{spot.x, spot.y - text * 1.05f};
    list.Text("TAP", {label.x + 0.12f, label.y - 0.12f}, text, Color(0, 0, 0, 0.7f));
    list.Text("TAP", label, text, gold);
    if (wrongLeft_ > 0 && wrongSide_ != 0) {
        // Full strength for the first half of the cue, then a fade: with 0.7 seconds in all, 0.175
        // left gives 0.5.
        const float a = std::min(1.0f, wrongLeft_ / (WrongCueTime * 0.5f));
        const Vector2 x{c.x + wrongSide_ * w * 0.55f, c.y - h * 0.05f};
        const float r = h * 0.07f;
        const Color red(0.95f, 0.25f, 0.25f, 0.9f * a);
        list.Line({x.x - r, x.y - r}, {x.x + r, x.y + r}, r * 0.3f, red);
        list.Line({x.x - r, x.y + r}, {x.x + r, x.y - r}, r * 0.3f, red);
        const Vector2 at{x.x, x.y - r - text * 0.8f};
        list.Text("OTHER SIDE", {at.x + 0.08f, at.y - 0.08f}, text * 0.7f, Color(0, 0, 0, 0.7f * a));
        list.Text("OTHER SIDE", at, text * 0.7f, Color(1, 0.85f, 0.85f, a));
    }
}
