#include "battle/fx/impact_fx.h"

#include <algorithm>
#include <cmath>

#include "battle/enemy_base.h"
#include "battle/fx/figure_stance.h"
#include "battle/player.h"
#include "core/reduced_motion.h"
#include "platform/animation/skeleton_animation.h"
#include "platform/base/event_log.h"
#include "platform/camera/camera.h"
#include "platform/object/world.h"
#include "platform/time/time.h"

namespace {
// Multiplied by CharacterScale before use: at 1.8 a blow lands 1.9 * 1.8 = 3.42 world units above
// the feet.
constexpr float ChestHeight = 1.9f;  // skeleton units above the feet where a blow lands
constexpr float HeadHeight = 3.3f;   // skeleton units above the feet: where labels start

// Ease-out over 0..1: fast at first, then settling, so 0.5 gives 0.75.
float Out(float t) { return 1 - (1 - t) * (1 - t); }
}  // namespace

void ImpactFx::OnEnable() {
    listener_.Listen([this](const Json& line) { OnRecord(line); });
}

void ImpactFx::OnDisable() { listener_.Stop(); }

void ImpactFx::OnRecord(const Json& line) {
    const auto ev = line.find("event");
    if (ev == line.end() || !ev->is_string()) return;
    const std::string& name = ev->get_ref<const std::string&>();
    if (name == "enemy_hit") {
        // The brute (kind 1) that survives a blow is knocked back.
        Strike(line.value("kind", 0) == 1 && line.value("health", 0) > 0);
    } else if (name == "enemy_dead") {
        const int side = line.value("side", 1);
        if (SkeletonAnimation* ske = StruckEnemy(true, side)) {
            const Vector3 p = ske->transform().position();
            // Over the fallen one and away from the fighter, clear of both heads.
            effects_.push_back({Effect::Kind::Ko, p.x + side * 0.9f * CharacterScale,
                                p.y + (HeadHeight + 0.9f) * CharacterScale, side, 0, LabelTime});
        }
    } else if (name == "miss") {
        Player* player = Player::Instance.get();
        if (!player) return;
        const Vector3 p = player->transform().position();
        const int side = line.value("side", 1);
        effects_.push_back({Effect::Kind::Miss, p.x, p.y + HeadHeight * CharacterScale, side, 0, LabelTime});
    } else if (name == "player_dead") {
        fallen_ = true;
        // The killer stands on `side`: the blow throws the fighter the other way.
        if (Player* player = Player::Instance.get())
            if (auto* stance = player->GetComponent<FigureStance>()) stance->Recoil(-line.value("side", 1), 1);
    }
}

// With `dead` false this is simply the fighter's marked enemy, and `side` is ignored. With `dead`
// true the marked enemy counts only if it is dead on that side; otherwise the dead enemies are
// searched. Null when there is no fighter or no match, and callers then draw nothing.
SkeletonAnimation* ImpactFx::StruckEnemy(bool dead, int side) const {
    Player* player = Player::Instance.get();
    if (EnemyBase* e = player ? player->markedEnemy.get() : nullptr)
        if (!dead || (e->state == EnemyBaseState::Dead && e->Side() == side)) return e->skeAni.get();
    if (!dead || !player) return nullptr;
    // A kill that is not the last strike's (a knocked-back brute falling later): the nearest fallen one.
    EnemyBase* best = nullptr;
    // Distance is measured along x only, and on a tie the first one found stays.
    const float px = player->transform().position().x;
    for (EnemyBase* e : FindObjectsOfType<EnemyBase>())
        if (e->state == EnemyBaseState::Dead && e->Side() == side &&
            (!best || std::fabs(e->transform().position().x - px) < std::fabs(best->transform().position().x - px)))
            best = e;
    return best ? best->skeAni.get() : nullptr;
}

void ImpactFx::Strike(bool knockBack) {
    Player* player = Player::Instance.get();
    SkeletonAnimation* enemy = StruckEnemy(false, 0);
    if (!player || !enemy) return;
    const Vector3 e = enemy->transform().position();
    const int dir = e.x >= player->Position().x ? 1 : -1;
    enemy->HoldDrawing(HitStopFrames);
    if (player->skeAni) player->skeAni->HoldDrawing(HitStopFrames);
    if (flashed_ && flashed_.get() != enemy) flashed_->flash = 0;
    if (!ReducedMotion::On()) {  // calmer pictures: the blow lands without the white flash
        flashed_ = enemy;
        flashLeft_ = FlashTime;
        enemy->flash = 1;
    }
    // The spark sits on the struck chest as drawn (the figure leans and steps back at contact).
    Vector3 chest{e.x, e.y + ChestHeight * CharacterScale, e.z};
    auto* stance = enemy->GetComponent<FigureStance>();
    if (stance) chest = stance->Drawn(chest);
    effects_.push_back({Effect::Kind::Spark, chest.x - dir * 0.35f * CharacterScale, chest.y, dir, 0, SparkTime});
    // The blow throws the figure back; a knock-back hard enough to kick up a cloud of dust.
    if (stance) stance->Recoil(dir, knockBack ? 1.0f : 0.65f);
    const Vector3 feet = stance ? stance->Drawn(e) : e;
    effects_.push_back({Effect::Kind::Dust, feet.x, e.y, dir, 0, knockBack ? DustTime : DustTime * 0.6f});
}

void ImpactFx::Update() {
    const float dt = Time::unscaledDeltaTime();
    for (Effect& fx : effects_) fx.age += dt;
    // Expired effects go right after ageing, so Draw normally sees an age below the life.
    effects_.erase(std::remove_if(effects_.begin(), effects_.end(), [](const Effect& fx) { return fx.age >= fx.life; }),
                   effects_.end());
    if (flashed_) {
        // Clamped at 0 so that the last value written to the enemy is exactly 0 before the
        // reference is dropped.
        flashLeft_ = std::max(0.0f, flashLeft_ - dt);
        flashed_->flash = FlashTime > 0 ? flashLeft_ / FlashTime : 0;
        if (flashLeft_ <= 0) flashed_ = nullptr;
    }
    // Slow motion shows as a vignette that eases in and out; a pause (time stopped) is no slow motion.
    const float target = Time::timeScale() > 0.001f && Time::timeScale() < 0.99f ? 1.0f : 0.0f;
    // At 3.5 per second a full fade takes about 0.29 s; the min and max below stop it at the
    // target without overshoot.
    const float step = VignetteRate * dt;
    vignette_ = vignette_ < target ? std::min(target, vignette_ + step) : std::max(target, vignette_ - step);
    if (fallen_) defeat_ = std::min(1.0f, defeat_ + dt / 0.6f);
}

void ImpactFx::DrawEffect(DrawList& list, const Effect& fx) const {
    const float s = CharacterScale;
    const float t = fx.life > 0 ? fx.age / fx.life : 1;
    const Vector2 c{fx.x, fx.y};
    switch (fx.kind) {
        case Effect::Kind::Spark: {
            const float a = 1 - t;
            const float r = (0.5f + 0.9f * Out(t)) * s;
            list.Sprite("spark", Affine2::TRS(c, 25 * fx.dir, {r * 1.6f, r * 1.6f}), Color(1, 0.95f, 0.7f, a));
            // Streaks fly on in the blow's direction, fanned a little up and down.
            for (int i = -2; i <= 2; ++i) {
                const float ang = i * 16.0f * Mathf::Deg2Rad;
                const Vector2 u{std::cos(ang) * fx.dir, std::sin(ang)};
                const float from = (0.3f + 1.2f * Out(t)) * s, len = (0.9f - 0.15f * std::abs(i)) * s * (1 - t);
                list.Line(c + u * from, c + u * (from + len), 0.09f * s * (1 - t) + 0.02f, Color(1, 1, 0.85f, a));
            }
            break;
        }
        case Effect::Kind::Dust: {
            // Puffs along the ground the struck one is thrown over, swelling, rising a little and
            // fading; a light blow kicks up a smaller cloud.
            const float a = 1 - t * t;
            const float reach = fx.life / DustTime;
            for (int i = 0; i < 6; ++i) {
                const float k = static_cast<float>(i) / 5;
                const float x = c.x + fx.dir * (0.2f + k * 2.0f * reach) * s * (0.5f + 0.5f * Out(t));
                const float y = c.y + (0.2f + 0.45f * t * (1 - 0.5f * k)) * s;
                const float r = (0.3f + 0.25f * (1 - k)) * s * (0.5f + 0.5f * reach) * (0.6f + 0.7f * Out(t));
                list.Sprite("dust", Affine2::TRS({x, y}, 0, {r * 2.2f, r * 1.4f}), Color(0.72f, 0.64f, 0.52f, a));
            }
            break;
        }
        case Effect::Kind::Miss: {
            // The whiff: a pale arc swept in front of the fighter on the tapped side.
            if (t >= 0.45f) break;
            Vector2 o{c.x, c.y - 1.6f * s};
            if (Player* player = Player::Instance.get()) o.x = player->transform().position().x;
            const float k = t / 0.45f, r = 1.6f * s;
            for (int i = 0; i < 6; ++i) {
                const float a0 = (70 - i * 22.0f) * Mathf::Deg2Rad, a1 = (70 - (i + 1) * 22.0f) * Mathf::Deg2Rad;
                const Vector2 p0{o.x + fx.dir * std::cos(a0) * r, o.y + std::sin(a0) * r};
                const Vector2 p1{o.x + fx.dir * std::cos(a1) * r, o.y + std::sin(a1) * r};
                list.Line(p0, p1, 0.12f * s * (1 - k), Color(1, 1, 1, 0.55f * (1 - k)));
            }
            break;
        }
        case Effect::Kind::Ko:
            break;
    }
}

void ImpactFx::DrawLabel(DrawList& list, const Effect& fx) const {
    const float s = CharacterScale;
    const float t = fx.life > 0 ? fx.age / fx.life : 1;
    Vector2 c{fx.x, fx.y};
    if (fx.kind == Effect::Kind::Ko) {
        // Pops big, settles, rises a little and fades in its last third.
        const float pop = t < 0.15f ? 1.6f - 0.6f * (t / 0.15f) : 1.0f;
        const float a = t < 0.66f ? 1 : 1 - (t - 0.66f) / 0.34f;
        const Vector2 at{c.x, c.y + 0.8f * t * s};
        list.Text("KO", {at.x + 0.06f * s, at.y - 0.06f * s}, 1.1f * s * pop, Color(0.1f, 0.02f, 0.02f, a));
        list.Text("KO", at, 1.1f * s * pop, Color(1, 0.82f, 0.2f, a));
    } else if (fx.kind == Effect::Kind::Miss) {
        // It stays with the fighter, who stumbles on after the empty swing.
        if (Player* player = Player::Instance.get()) c.x = player->transform().position().x;
        const float a = t < 0.7f ? 1 : 1 - (t - 0.7f) / 0.3f;
        const Vector2 at{c.x, c.y + 0.4f * t * s};
        list.Text("MISS", {at.x + 0.05f * s, at.y - 0.05f * s}, 0.7f * s, Color(0, 0, 0, a * 0.8f));
        list.Text("MISS", at, 0.7f * s, Color(0.75f, 0.85f, 1, a));
    }
}

void ImpactFx::Draw(DrawList& list) {
    Camera* cam = Camera::main();
    if (!cam) return;
    const float s = CharacterScale;
    // Effects first, on their own layer; labels on a layer above every effect, so no spark, dust or
    // shower ever covers their letters.
    list.Begin(DrawSpace::World, sortingLayer, sortingOrder);
    for (const Effect& fx : effects_) DrawEffect(list, fx);
    // Screen-wide pictures sit over the street but under the HUD (the canvas draws after the world).
    const float h = cam->orthographicSize, w = h * cam->aspect();
    const Vector3 cp = cam->transform().position();
    const float l = cp.x - w, r = cp.x + w, b = cp.y - h, top = cp.y + h;
    if (vignette_ > 0) {
        const float v = vignette_ * vignette_ * (3 - 2 * vignette_);  // smooth step
        list.Polygon({{l, b}, {r, b}, {r, top}, {l, top}}, Color(0.15f, 0.25f, 0.45f, 0.12f * v));
        // Nested bands darken towards the edges.
        for (int i = 0; i < 5; ++i) {
            const float in = (i + 1) * 0.045f * h, out = i * 0.045f * h;
            const Color band(0.02f, 0.03f, 0.08f, 0.11f * v);
            list.Polygon({{l + out, b + out}, {r - out, b + out}, {r - out, b + in}, {l + out, b + in}}, band);
            list.Polygon({{l + out, top - in}, {r - out, top - in}, {r - out, top - out}, {l + out, top - out}}, band);
            list.Polygon({{l + out, b + in}, {l + in, b + in}, {l + in, top - in}, {l + out, top - in}}, band);
            list.Polygon({{r - in, b + in}, {r - out, b + in}, {r - out, top - in}, {r - in, top - in}}, band);
        }
    }
    list.Begin(DrawSpace::World, LabelLayer, sortingOrder);
    for (const Effect& fx : effects_) DrawLabel(list, fx);
    if (defeat_ > 0) {
        const float d = defeat_;
        list.Begin(DrawSpace::World, sortingLayer, sortingOrder);
        list.Polygon({{l, b}, {r, b}, {r, top}, {l, top}}, Color(0.35f, 0.02f, 0.04f, 0.38f * d));
        list.Begin(DrawSpace::World, LabelLayer, sortingOrder);
        const float size = (1.9f + 0.5f * (1 - d)) * s;
        list.Text("DEFEAT", {cp.x + 0.09f * s, cp.y + 0.15f * h - 0.09f * s}, size, Color(0, 0, 0, 0.8f * d));
        list.Text("DEFEAT", {cp.x, cp.y + 0.15f * h}, size, Color(1, 0.9f, 0.85f, d));
    }
}
