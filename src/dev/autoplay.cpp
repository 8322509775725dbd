/*
 * Plays the street and the win dialog by turning the battle's state into pointer taps and key
 * presses, at most one decision round per Update. Each Update first lets go of what the last frame
 * held, then offers the frame to the win dialog, the boss duel and the street in that order; one
 * that claims it ends the round. On the street a fixed reaction time leaves the timing to
 * reactionTaps_ and reactionSkills_, otherwise WantedSkill and WantedSide are polled afresh. The
 * switch and the reaction time are static, so the driver commands can set them whether or not the
 * object exists.
 */
#include "dev/autoplay.h"

#include "battle/battle_skills.h"
#include "battle/enemy_base.h"
#include "battle/enemy_manager.h"
#include "battle/game_manager.h"
#include "battle/player.h"
#include "platform/app/app_options.h"
#include "platform/app/game_loop.h"
#include "platform/base/log.h"
#include "platform/driver/driver_commands.h"
#include "platform/input/input.h"
#include "platform/object/game_object.h"
#include "platform/services/ads_service.h"
#include "platform/services/local_ads.h"
#include "platform/services/service_panel.h"
#include "platform/time/time.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_metrics.h"
#include "platform/ui/rect_transform.h"
#include "ui/dialogs/win_dialog.h"
#include "ui/hud/gameplay_ui.h"

// Switching off keeps the object: its Update still has to release a held tap or key.
void Autoplay::SetOn(bool on) {
    on_ = on;
    if (on && !instance_) Create();
}

void Autoplay::SetReaction(float seconds) {
    fixedReaction_ = seconds < 0 ? -1 : seconds;
    // Pending presses are stored as absolute due times worked out with the old reaction, so they
    // are dropped rather than fired at the wrong moment.
    if (instance_) {
        instance_->reactionTaps_.Clear();
        instance_->reactionSkills_.Clear();
    }
    // A negative time changes only the pace; a player that is on stays on.
    if (seconds >= 0) SetOn(true);
}

void Autoplay::Create() {
    GameObject* go = GameObject::Create("Autoplay");
    instance_ = go->AddComponent<Autoplay>();
    DontDestroyOnLoad(go);
}

// No further Update will come to release what is held, so it happens here. instance_ is cleared
// only if it still refers to this object.
void Autoplay::OnDestroy() {
    if (pressed_) Input::PointerUp(pressedAt_);
    if (heldKey_ != KeyCode::None) Input::KeyUp(heldKey_);
    if (instance_.get() == this) instance_ = nullptr;
}

// Picks the nearer of the two front enemies within reach. A queued tap gives 0, so one enemy is
// not answered twice. With the left at 3 and the right at 2.5, both in reach, the result is 1; at
// equal distance the left wins, being looked at first.
int Autoplay::WantedSide() {
    Player* p = Player::Instance.get();
    if (!p || !p->isActiveAndEnabled() || p->QueuedTaps() > 0) return 0;
    // While a strike runs the next enemy can already be answered (the tap waits in the queue), but
    // never the one being struck.
    if (p->state != PlayerState::Idle && p->state != PlayerState::Attacking) return 0;
    const EnemyBase* busyWith = p->state == PlayerState::Attacking ? p->markedEnemy.get() : nullptr;
    if (GameManager::Instance && (!GameManager::Instance->IsGameStarted || GameManager::Instance->IsEnd)) return 0;
    if (p->isTutorialMode) return busyWith ? 0 : p->TutorialModeSide;
    EnemyManager* em = EnemyManager::Instance.get();
    if (!em) return 0;
    int best = 0;
    float bestDistance = 0;
    for (int s : {-1, 1}) {
        EnemyBase* e = em->GetFrontEnemy(s);
        if (!e || e == busyWith) continue;
        float d = EnemyManager::DistanceToPlayer(e);
        if (d < p->AttackRange() && (best == 0 || d < bestDistance)) {
            best = s;
            bestDistance = d;
        }
    }
    return best;
}

// Shield goes before Freeze, but a ready Shield with no enemy about to reach the fighter does not
// hold a Freeze back. If two slots hold the same kind, the later pressable one is used.
int Autoplay::WantedSkill() {
    BattleSkills* skills = BattleSkills::Instance.get();
    Player* p = Player::Instance.get();
    EnemyManager* em = EnemyManager::Instance.get();
    if (!skills || !p || !em) return -1;
    int shield = -1, freeze = -1;
    for (int i = 0; i < BattleSkills::SlotCount; ++i) {
        const SkillKind kind = skills->GetSlot(i).kind;
        if (kind == SkillKind::Shield && skills->CanPress(i)) shield = i;
        if (kind == SkillKind::Freeze && skills->CanPress(i)) freeze = i;
    }
    if (shield < 0 && freeze < 0) return -1;
    bool aboutToReach = false;
    int close = 0;
    for (auto* list : {&em->leftEnemies, &em->rightEnemies})
        for (const Ref<EnemyBase>& r : *list) {
            const EnemyBase* e = r.get();
            if (!e || e->state == EnemyBaseState::Dead || e->state == EnemyBaseState::Idle) continue;
            const float d = EnemyManager::DistanceToPlayer(e);
            if (d < FreezeCloseness) ++close;
            // A runner no strike is committed to, a quarter second from contact, or one already
            // on its way to strike.
            const bool running = e->state == EnemyBaseState::Running && !e->isDead;
            // The distance left to contact against what the enemy covers in the warning time: at
            // speed 8 that is 8 * 0.25 = 2 units, so 1.9 left counts and 2.1 does not.
            if ((running && d - EnemyBase::AttackRange < e->moveSpeed() * ShieldWarning) ||
                e->state == EnemyBaseState::Attacking)
                aboutToReach = true;
        }
    if (shield >= 0 && aboutToReach) return shield;
    if (freeze >= 0 && close >= FreezeCrowd) return freeze;
    return -1;
}

// The pause runs down only in frames that get this far, not while a win dialog or duel claims
// them.
bool Autoplay::UseSkill() {
    skillPause_ = std::max(0.0f, skillPause_ - Time::unscaledDeltaTime());
    if (skillPause_ > 0) return false;
    const int slot = WantedSkill();
    if (slot < 0) return false;
    PressSkillKey(slot);
    skillPause_ = SkillPause;
    return true;
}

// Its key, as a player at a keyboard would; the key lets go in the next frame.
void Autoplay::PressSkillKey(int slot) {
    static const KeyCode keys[BattleSkills::SlotCount] = {KeyCode::Alpha1, KeyCode::Alpha2, KeyCode::Alpha3};
    Input::KeyDown(keys[slot]);
    heldKey_ = keys[slot];
}

// The unsigned multiplication wraps at 32 bits by design. The low 8 bits, the least random in such
// a generator, are dropped; the 24 left fit a float exactly, so the largest result is 16777215 /
// 16777216, still below 1.
float Autoplay::NextUnit() {
    seed_ = seed_ * 1664525u + 1013904223u;
    return static_cast<float>(seed_ >> 8) / static_cast<float>(1u << 24);
}

float Autoplay::NextReaction() { return ReactionTime + ReactionSpread * NextUnit(); }

void Autoplay::Update() {
    // Done before the on_ check, so switching off in mid-tap leaves neither pointer nor key down.
    if (pressed_) {
        Input::PointerUp(pressedAt_);
        pressed_ = false;
    }
    if (heldKey_ != KeyCode::None) {
        Input::KeyUp(heldKey_);
        heldKey_ = KeyCode::None;
    }
    if (!on_) {
        wanted_ = 0;
        winOpen_ = 0;
        return;
    }
    clock_ += Time::unscaledDeltaTime();
    if (PressNext()) return;
    if (PlayDuel()) return;
    if (fixedReaction_ >= 0) {
        // Tap and skill are timed independently and may both go out in one frame.
        if (const int side = reactionTaps_.Update(clock_, fixedReaction_)) PressAt(Input::SideCentre(side));
        if (const int slot = reactionSkills_.Update(clock_, fixedReaction_); slot >= 0) PressSkillKey(slot);
        return;
    }
    if (UseSkill()) return;
    const int want = WantedSide();
    // Any change of side starts a new wait with a new draw. With 0.115 s drawn and frames of 1/60
    // s, the tap comes in the seventh frame, this one included.
    if (want != wanted_) {
        wanted_ = want;
        waited_ = 0;
        reaction_ = NextReaction();
    }
    if (wanted_ == 0) return;
    waited_ += Time::unscaledDeltaTime();
    if (waited_ < reaction_) return;
    PressAt(Input::SideCentre(wanted_));
    // Forgetting the side makes the same side count as new next frame, so each tap waits out its
    // own reaction.
    wanted_ = 0;
    waited_ = 0;
}

// Tapped this frame, before the game reads input, so the tap is seen in the same frame; released
// in the next.
void Autoplay::PressAt(Vector2 screen) {
    pressedAt_ = screen;
    Input::PointerDown(pressedAt_);
    pressed_ = true;
}

// Returning true claims the frame even when nothing is pressed, which keeps duel and street play
// still behind the dialog.
bool Autoplay::PressNext() {
    WinDialog* win = GameplayUI::Instance ? GameplayUI::Instance->winDialog.get() : nullptr;
    Button* next = win && win->isActiveAndEnabled() ? win->nextButton.get() : nullptr;
    if (!next || !next->IsInteractable()) {
        winOpen_ = 0;
        return false;
    }
    if (Advertisement::Get().isShowing()) {
        // The ad ends first; in a window the built-in player closes it once it counts as watched.
        // Real time: the game's clocks stand still under the ad.
        if (adOpen_ == 0) adOpen_ = Time::realtimeSinceStartup();
        // With any other ad service there is no panel to press, and the player just waits for the
        // ad to end.
        auto* local = dynamic_cast<LocalAds*>(&Advertisement::Get());
        ServicePanel* panel = local ? local->panel() : nullptr;
        if (panel && Time::realtimeSinceStartup() - adOpen_ > AdsSettings::Current().countdownSeconds + 0.3f) {
            PressAt(CanvasMetrics::ToScreen(panel->ButtonCentre("adCloseButton")));
            // Restarts the timing, so an ad still showing is pressed again only after another full
            // countdown.
            adOpen_ = 0;
        }
        return true;
    }
    adOpen_ = 0;
    winOpen_ += Time::unscaledDeltaTime();
    if (winOpen_ < NextDelay) return true;
    // Should the dialog stay open after the press, the next one comes a full NextDelay later.
    winOpen_ = 0;
    if (auto* rt = next->gameObject()->GetComponent<RectTransform>()) PressAt(rt->screenCenter());
    return true;
}

namespace {
static const DriverCommandRegistrar autoplayCommand(
    90, {"autoplay",
         {"on|off"},
         "the built-in player, which strikes enemies in reach and enters boss arrows",
         [](ScriptCommand& c) -> std::string {
             if (c.args.size() != 1 || (c.args[0] != "on" && c.args[0] != "off")) return "autoplay needs on or off";
             return "";
         },
         [](DriverControl&, const ScriptCommand& c) -> std::string {
             Autoplay::SetOn(c.args[0] == "on");
             return "";
         },
         /*restIsOneArgument=*/false,
         /*replayed=*/true});

static const DriverCommandRegistrar reactionCommand(
    91, {"reaction",
         {"S", "off"},
         "the built-in player on with a person's reaction time: it taps each enemy's side S s after the "
         "enemy comes within reach, presses a slotted skill S s after the moment for it comes and enters each "
         "boss arrow S s after the one before; off: its own pace again",
         [](ScriptCommand& c) -> std::string {
             // Set before parsing, so "off" reaches SetReaction as a negative time.
             c.seconds = -1;  // off
             if (c.args.size() == 1 &&
                 (c.args[0] == "off" || (ScriptNumber(c.args[0], c.seconds) && c.seconds <= Autoplay::MaxReaction)))
                 return "";
             return "reaction needs seconds from 0 to 10, or off";
         },
         [](DriverControl&, const ScriptCommand& c) -> std::string {
             Autoplay::SetReaction(static_cast<float>(c.seconds));
             return "";
         },
         /*restIsOneArgument=*/false,
         /*replayed=*/true});

static const StartupHook startAutoplay(50, [] {
    // Made before any scene, even while off, so its taps come before the game reads input each frame.
    Autoplay::Create();
    if (AppOptions::Current().autoplay) Autoplay::SetOn(true);
});
}  // namespace
