/*
 * Draws the skills in two ways. Passing pictures are queued by OnRecord when a "blocked" or
 * "skill" line arrives, aged and dropped by Update, and painted by DrawEffect according to how
 * much of their life has gone. Standing pictures (ice, flames, bubble) have no entry in the queue:
 * Draw reads the counters in BattleSkills on each call and shows them while those are above zero.
 * Both share one real-time clock source, so slow motion does not stretch them, and sizes are
 * mostly multiples of CharacterScale.
 */
#include "battle/fx/skill_fx.h"

#include <algorithm>
#include <cmath>

#include "battle/battle_skills.h"
#include "battle/enemy_base.h"
#include "battle/enemy_manager.h"
#include "battle/player.h"
#include "core/reduced_motion.h"
#include "platform/base/event_log.h"
#include "platform/camera/camera.h"
#include "platform/time/time.h"

namespace {
const Color ShieldBlue = Color::Hex(0x4CC9F0);
const Color RageRed = Color::Hex(0xF3722C);
const Color IceBlue = Color::Hex(0xBDEBFF);

// A band between radii r0 < r1 around c, from angle a0 to a1 (radians), as small convex quads.
void Band(DrawList& list, Vector2 c, float r0, float r1, float a0, float a1, Color color) {
    // One quad per 0.12 radians or so: a full circle gets 52, the shield's 0.8 radian glint gets
    // 6. The floor of three keeps tiny arcs drawable and keeps the divisions by steps below away
    // from zero.
    const int steps = std::max(3, static_cast<int>(std::fabs(a1 - a0) / 0.12f));
    for (int i = 0; i < steps; ++i) {
        const float u = a0 + (a1 - a0) * static_cast<float>(i) / static_cast<float>(steps);
        const float v = a0 + (a1 - a0) * static_cast<float>(i + 1) / static_cast<float>(steps);
        const Vector2 du{std::cos(u), std::sin(u)}, dv{std::cos(v), std::sin(v)};
        // The corners go inner, outer, outer, inner, walking round the quad's edge; swapping the
        // last two would make it cross itself.
        list.Polygon({c + du * r0, c + du * r1, c + dv * r1, c + dv * r0}, color);
    }
}

Color WithAlpha(Color c, float a) { return {c.r, c.g, c.b, a}; }
}  // namespace

// The callback holds a bare this, so the listening has to end with OnDisable.
void SkillFx::OnEnable() {
    listener_.Listen([this](const Json& line) { OnRecord(line); });
}

void SkillFx::OnDisable() { listener_.Stop(); }

void SkillFx::OnRecord(const Json& line) {
    const auto ev = line.find("event");
    // A line without a textual "event" is passed over; the type must be checked before get_ref
    // asks for a string.
    if (ev == line.end() || !ev->is_string()) return;
    const std::string& name = ev->get_ref<const std::string&>();
    Player* fighter = Player::Instance.get();
    if (name == "blocked") {
        // The position is taken at the moment of the block, so the burst stays there even if the
        // fighter moves on.
        const Vector3 p = fighter ? fighter->transform().position() : Vector3{};
        effects_.push_back({Effect::Kind::Block, {p.x, p.y}, line.value("side", 1), 0, BlockTime});
    } else if (name == "skill") {
        const std::string skill = line.value("name", "");
        if (skill == "Thunder") {
            // One bolt is queued per struck position. The list is read while the line is being
            // handled, so it must already be filled when "Thunder" is logged; an empty list gives
            // no bolts.
            if (BattleSkills* skills = BattleSkills::Instance.get())
                for (const Vector3& at : skills->thunderStruck)
                    effects_.push_back({Effect::Kind::Bolt, {at.x, at.y}, 1, 0, BoltTime});
        } else if (skill == "Magnet" && fighter) {
            const Vector3 p = fighter->transform().position();
            effects_.push_back({Effect::Kind::Magnet, {p.x, p.y}, 1, 0, MagnetTime});
        }
    }
}

void SkillFx::Update() {
    const float dt = Time::unscaledDeltaTime();
    clock_ += dt;
    for (Effect& fx : effects_) fx.age += dt;
    // Ageing comes first, so whatever is left here has age below life, and an effect with a life
    // of zero goes at the next update.
    effects_.erase(std::remove_if(effects_.begin(), effects_.end(), [](const Effect& fx) { return fx.age >= fx.life; }),
                   effects_.end());
}

void SkillFx::DrawShield(DrawList& list, Vector2 feet, int charges) const {
    const float s = CharacterScale;
    const Vector2 c{feet.x, feet.y + 1.75f * s};
    // The bubble swells and shrinks by 2.5 percent around its resting radius; the Block burst
    // starts from that same 2.25 and the same 1.75 centre height, so change them together.
    const float r = 2.25f * s * (1 + 0.025f * std::sin(clock_ * 5));
    list.Circle(c, r, WithAlpha(ShieldBlue, 0.16f));
    Band(list, c, r - 0.16f * s, r, 0, 2 * Mathf::PI, WithAlpha(ShieldBlue, 0.9f));
    // A glint high on the bubble's left, so it reads as a dome and not a hoop.
    Band(list, c, r * 0.72f, r * 0.8f, 1.9f, 2.7f, Color(1, 1, 1, 0.7f));
    // The inner ring says only "more than one": two charges and five look the same.
    if (charges > 1) Band(list, c, r * 0.86f, r * 0.86f + 0.1f * s, 0, 2 * Mathf::PI, WithAlpha(ShieldBlue, 0.75f));
}

void SkillFx::DrawRage(DrawList& list, Vector2 feet, float reach) const {
    const float s = CharacterScale;
    // A red glow round the whole figure, breathing, and tongues of flame licking up to its chest.
    const float breath = 0.5f + 0.5f * std::sin(clock_ * 6);
    // Three discs of radius 1.5, 1.85 and 2.2 share a centre, so their faint reds add up and the
    // glow is strongest in the middle.
    for (int i = 0; i < 3; ++i) {
        const float r = (1.5f + 0.35f * static_cast<float>(i)) * s;
        list.Circle({feet.x, feet.y + 1.8f * s}, r, Color(0.95f, 0.2f, 0.1f, 0.1f + 0.05f * breath));
    }
    // Eleven tongues spread from k = -0.5 to 0.5, the sixth dead centre. Flick runs from 0.4 to 1,
    // so the middle one stands 1.86 to 3.3 scaled units high and the outermost 1.34 to 2. The 1.7
    // phase step keeps neighbours from flickering in unison.
    for (int i = 0; i < 11; ++i) {
        const float k = static_cast<float>(i) / 10 - 0.5f;
        const float flick = 0.7f + 0.3f * std::sin(clock_ * 13 + static_cast<float>(i) * 1.7f);
        const float x = feet.x + k * 2.6f * s, h = (2.4f - std::fabs(k) * 2.6f) * s * flick + 0.9f * s;
        list.Polygon({{x - 0.36f * s, feet.y}, {x + 0.36f * s, feet.y}, {x + 0.06f * s, feet.y + h}},
                     WithAlpha(RageRed, 0.6f));
        list.Polygon({{x - 0.18f * s, feet.y}, {x + 0.18f * s, feet.y}, {x, feet.y + h * 0.6f}},
                     Color(1, 0.85f, 0.3f, 0.75f));
    }
    // The longer reach, where a tap now lands: a red post on the ground each side.
    for (int side : {-1, 1}) {
        // Reach is already a world distance and must not be multiplied by the drawing scale,
        // unlike the post's own size.
        const float x = feet.x + static_cast<float>(side) * reach;
        // A post with a pennant pointing away: this far out a tap on that side still strikes.
        list.Polygon({{x - 0.14f * s, feet.y - 0.3f},
                      {x + 0.14f * s, feet.y - 0.3f},
                      {x + 0.14f * s, feet.y + 1.4f * s},
                      {x - 0.14f * s, feet.y + 1.4f * s}},
                     WithAlpha(RageRed, 0.9f));
        list.Polygon({{x, feet.y + 1.4f * s},
                      {x + static_cast<float>(side) * 0.9f * s, feet.y + 1.15f * s},
                      {x, feet.y + 0.9f * s}},
                     WithAlpha(RageRed, 0.9f));
    }
}

void SkillFx::DrawIce(DrawList& list) const {
    EnemyManager* em = EnemyManager::Instance.get();
    if (!em) return;
    const float s = CharacterScale;
    for (auto* l : {&em->leftEnemies, &em->rightEnemies})
        for (const Ref<EnemyBase>& r : *l) {
            EnemyBase* e = r.get();
            // The lists can hold empty references and enemies already dead; neither gets a block
            // of ice.
            if (!e || e->state == EnemyBaseState::Dead) continue;
            const Vector3 p = e->transform().position();
            const float w = 1.25f * s, h = 3.9f * s;
            list.Polygon(
                {{p.x - w, p.y - 0.2f}, {p.x + w, p.y - 0.2f}, {p.x + w * 0.9f, p.y + h}, {p.x - w * 0.9f, p.y + h}},
                WithAlpha(IceBlue, 0.45f));
            // The three white edges reuse the block's corners, including the top's 0.9 taper, so a
            // change to the polygon has to be repeated here. The bottom edge is left open.
            list.Line({p.x - w, p.y - 0.2f}, {p.x - w * 0.9f, p.y + h}, 0.08f * s, Color(1, 1, 1, 0.85f));
            list.Line({p.x + w, p.y - 0.2f}, {p.x + w * 0.9f, p.y + h}, 0.08f * s, Color(1, 1, 1, 0.85f));
            list.Line({p.x - w * 0.9f, p.y + h}, {p.x + w * 0.9f, p.y + h}, 0.08f * s, Color(1, 1, 1, 0.85f));
            // Cracks of light across the ice.
            list.Line({p.x - w * 0.5f, p.y + h * 0.7f}, {p.x + w * 0.1f, p.y + h * 0.45f}, 0.06f * s,
                      Color(1, 1, 1, 0.7f));
            list.Line({p.x + w * 0.2f, p.y + h * 0.3f}, {p.x + w * 0.6f, p.y + h * 0.15f}, 0.06f * s,
                      Color(1, 1, 1, 0.7f));
        }
}

void SkillFx::DrawEffect(DrawList& list, const Effect& fx, Vector2 feet, float top) const {
    const float s = CharacterScale;
    // Runs from 0 at birth to 1 at the end; a life of zero counts as finished rather than being
    // divided by.
    const float t = fx.life > 0 ? fx.age / fx.life : 1;
    switch (fx.kind) {
        case Effect::Kind::Bolt: {
            // A jagged bolt from above the view down to the felled one, with a glow and a flash.
            const float a = 1 - t;
            Vector2 prev{fx.at.x + 0.6f * s, top};
            const int steps = 7;
            // Odd joints swing left and even ones right by 0.9, while the seventh gets no swing,
            // so the bolt ends exactly above the struck point, 1.5 scaled units up.
            for (int i = 1; i <= steps; ++i) {
                const float k = static_cast<float>(i) / steps;
                const float jag = i == steps ? 0 : (i % 2 ? -0.9f : 0.9f) * s;
                const Vector2 next{fx.at.x + jag, top + (fx.at.y + 1.5f * s - top) * k};
                list.Line(prev, next, 0.9f * s * a, Color(0.75f, 0.6f, 1, 0.35f * a));
                // The added 0.05 keeps the bright core from thinning to nothing before its alpha
                // has faded.
                list.Line(prev, next, 0.28f * s * a + 0.05f, Color(1, 1, 0.85f, a));
                prev = next;
            }
            // Calmer pictures: the bolt without the glow that bursts where it lands.
            if (!ReducedMotion::On())
                list.Circle({fx.at.x, fx.at.y + 1.5f * s}, (0.8f + 1.2f * t) * s, Color(1, 1, 0.8f, 0.5f * a));
            break;
        }
        case Effect::Kind::Block: {
            // A burst on the shield's rim where the blow came in.
            const float a = 1 - t;
            const Vector2 c{fx.at.x, fx.at.y + 1.75f * s};
            // The burst begins at the bubble's resting radius and widens to 1.35 times that. Its
            // arc reaches 0.9 radians either side of the direction the blow came from, angle 0
            // being the right.
            const float r = 2.25f * s * (1 + 0.35f * t);
            const float mid = fx.side > 0 ? 0 : Mathf::PI;
            // Calmer pictures: the rim in the shield's own blue, not a white flash; the label still says it.
            if (ReducedMotion::On())
                Band(list, c, r - 0.35f * s, r, mid - 0.9f, mid + 0.9f, WithAlpha(ShieldBlue, 0.8f * a));
            else
                Band(list, c, r - 0.35f * s, r, mid - 0.9f, mid + 0.9f, Color(1, 1, 1, 0.9f * a));
            // Dark under light, as the other battle labels: readable over the sky and the street.
            const Vector2 label{c.x + static_cast<float>(fx.side) * 1.2f * s, c.y + 2.6f * s + t * s};
            list.Text("BLOCK", {label.x + 0.06f * s, label.y - 0.06f * s}, 0.85f * s,
                      Color(0.05f, 0.08f, 0.2f, 0.85f * a));
            list.Text("BLOCK", label, 0.85f * s, Color(0.85f, 0.97f, 1, a));
            break;
        }
        case Effect::Kind::Magnet: {
            // A horseshoe over the fighter's head, and coins flying in from both sides.
            const float a = t < 0.8f ? 1 : (1 - t) / 0.2f;
            // Hung on the fighter's present feet, not on the stored point, so the magnet and its
            // coins follow the fighter.
            const Vector2 c{feet.x, feet.y + 5.0f * s};
            // From pi to two pi is the lower half of the ring, so the horseshoe opens upwards.
            Band(list, c, 0.55f * s, 1.05f * s, Mathf::PI, 2 * Mathf::PI, Color(0.85f, 0.15f, 0.2f, a));
            for (int side : {-1, 1}) {
                // 0.8 is midway between the radii 0.55 and 1.05, and the tip is as wide as the
                // band, so the pale tips sit squarely on the arms.
                const float x = c.x + static_cast<float>(side) * 0.8f * s;
                list.Polygon({{x - 0.25f * s, c.y},
                              {x + 0.25f * s, c.y},
                              {x + 0.25f * s, c.y + 0.45f * s},
                              {x - 0.25f * s, c.y + 0.45f * s}},
                             Color(0.9f, 0.92f, 0.95f, a));
            }
            // Coins come in six pairs, one from each side, starting 14 to 29 world units out. Each
            // pair sets off 0.07 later in k: the first arrives at t = 0.71, the last at (1 + 0.35)
            // / 1.4 = 0.96, so all are in before the effect ends. Raising the delay or the count
            // can break that.
            for (int i = 0; i < 12; ++i) {
                const int side = i % 2 ? 1 : -1;
                const float start = 14.0f + static_cast<float>(i / 2) * 3.0f;
                const float k = std::clamp(t * 1.4f - static_cast<float>(i / 2) * 0.07f, 0.0f, 1.0f);
                const Vector2 from{feet.x + static_cast<float>(side) * start, feet.y + (1.0f + (i % 3)) * s};
                // Squaring k makes a coin start slowly and rush in at the end; at k = 1 it has
                // arrived and is no longer drawn.
                const Vector2 at = from + (c - from) * (k * k);
                if (k < 1) list.Sprite("coin", Affine2::TRS(at, 0, {0.9f * s, 0.9f * s}), Color(1, 1, 1, a));
            }
            break;
        }
    }
}

void SkillFx::Draw(DrawList& list) {
    Camera* cam = Camera::main();
    Player* fighter = Player::Instance.get();
    BattleSkills* skills = BattleSkills::Instance.get();
    if (!cam || !fighter) return;
    const Vector3 p = fighter->transform().position();
    const Vector2 feet{p.x, p.y};
    // One unit above the visible edge, so a bolt's start is out of sight.
    const float top = cam->transform().position().y + cam->orthographicSize + 1;
    list.Begin(DrawSpace::World, sortingLayer, sortingOrder);
    if (skills) {
        // Skill state may be absent; the passing effects below are drawn all the same.
        if (skills->freezeLeft > 0) DrawIce(list);
        if (skills->rageLeft > 0) DrawRage(list, feet, fighter->AttackRange());
        if (skills->shieldCharges > 0) DrawShield(list, feet, skills->shieldCharges);
    }
    for (const Effect& fx : effects_) DrawEffect(list, fx, feet, top);
}
