/*
 * Spreads a limited set of lamp sprites over an endless row of posts. Their look is chosen once at
 * start. After that, each frame works out afresh which posts they stand on from the camera and how
 * faint they are from the fighter.
 */
#include "battle/scenery/street_lamps.h"

#include <algorithm>
#include <cmath>

#include "battle/player.h"
#include "battle/scenery/background_controller.h"
#include "platform/camera/camera.h"
#include "platform/object/game_object.h"
#include "platform/object/transform.h"
#include "platform/render/sprite_renderer.h"

float StreetLamps::Visibility(float postX, float fighterX) const {
    const float lo = postX - SpanLeft, hi = postX + SpanRight;
    const float d = fighterX < lo ? lo - fighterX : fighterX > hi ? fighterX - hi : 0;
    // With the default fields and a post at 0, the iron ends at 3.8; a fighter at 7.45 is 3.65
    // away, so t is 0.5 and so is the result.
    const float t = Mathf::Clamp01((d - Clear) / std::max(0.01f, Fade));
    return t * t * (3 - 2 * t);
}

void StreetLamps::Start() {
    // The look of the backdrop the hour chose: night lamps glow, and dawn and dusk warm them.
    bool night = false;
    if (BackgroundController* b = backdrop.get())
        for (const Ref<GameObject>& g : b->backgrounds)
            if (g && g->activeSelf())
                if (auto* street = g->GetComponentInChildren<SpriteRenderer>()) {
                    night = street->sprite.find("night") != std::string::npos;
                    tint_ = street->color;
                    break;
                }
    for (const Ref<SpriteRenderer>& l : lamps)
        if (l) l->sprite = night ? "street_lamp_night" : "street_lamp_day";
}

void StreetLamps::LateUpdate() {
    Camera* cam = Camera::main();
    if (!cam || lamps.empty() || Spacing <= 0) return;
    const float cx = cam->transform().position().x;
    const float reach = cam->orthographicSize * cam->aspect() + LampSize.x;  // half the view and a lamp
    // Leftmost post needed: with cx 130, reach 20, FirstX 0 and Spacing 50, 110 / 50 floors to 2,
    // the post at 100.
    const float first = std::floor((cx - reach - FirstX) / Spacing);
    const Player* player = Player::Instance.get();
    // Without a fighter, the huge distance keeps the lamps fully visible.
    const float fx = player ? player->transform().position().x : 1e9f;
    for (size_t i = 0; i < lamps.size(); ++i) {
        SpriteRenderer* l = lamps[i].get();
        if (!l) continue;
        const float post = FirstX + (first + static_cast<float>(i)) * Spacing;
        l->transform().SetPosition({post + Offset.x, FootY + Offset.y, 0});
        Color c = tint_;
        c.a *= Visibility(post, fx);
        l->color = c;
    }
}
