/*
 * Plays the fighter's side of a duel from animation lists that Awake fills from the equipped
 * weapon. Attack only starts a strike; the damage follows when the skeleton reports the attack
 * event, and OnAttackComplete when the strike ends. Hearts are lost through calls from the boss,
 * and each loss updates the icons and the event log together. Static events report a finished
 * strike and the death to the rest of the game.
 */
#include "boss/boss_player.h"

#include <algorithm>

#include "audio/sound_manager.h"
#include "boss/boss_controller.h"
#include "boss/duel_lunge.h"
#include "core/if_alive.h"
#include "platform/animation/skeleton_animation.h"
#include "platform/base/event_log.h"
#include "platform/base/random.h"
#include "platform/object/world.h"
#include "shop/weapon_info.h"
#include "shop/weapon_manager.h"

Event<> BossPlayer::OnBossPlayerDead;
Event<> BossPlayer::OnAttackComplete;

namespace {
template <class T>
const T& Pick(const std::vector<T>& list) {
    // The list must not be empty, since there would be no valid index; the callers check that
    // first.
    return list[static_cast<size_t>(Random::Range(0, static_cast<int>(list.size())))];
}
}  // namespace

void BossPlayer::Awake() {
    if (!skeAni) skeAni = GetComponent<SkeletonAnimation>();
    WeaponManager* wm = WeaponManager::Instance();
    if (const WeaponInfo* weapon = wm ? wm->CurrentWeapon() : nullptr) {
        const WeaponBossAnimation& duel = weapon->bossAttackAnimation;
        // Empty names are left out so that Pick cannot choose a strike without an animation. A
        // weapon with two named strikes adds two entries.
        for (const std::string* a : {&duel.attack_01, &duel.attack_02, &duel.attack_03})
            if (!a->empty()) Attacks.push_back(*a);
        if (!duel.hit.empty()) BeHits.push_back(duel.hit);
        Idle = weapon->Animations.Idle;
        DeadAnis = weapon->Animations.Deads;
        // Attack divides by this speed, so zero or a negative value is replaced by 1.
        StrikeSpeed = weapon->StrikeSpeed > 0 ? weapon->StrikeSpeed : 1;
    }
}

void BossPlayer::Start() {
    // Kept once, before any strike moves the fighter, so that a strike begun in the middle of a
    // step still knows the true home position.
    homeX_ = transform().position().x;
    if (!skeAni || !skeAni->state()) return;
    // The fighter is drawn facing left; unturned, the duel has it face the boss on its right.
    if (skeAni->skeleton()) skeAni->skeleton()->ScaleX = -1;
    skeAni->state()->SetAnimation(0, Idle, true);
    if (!subscribed_) {
        skeAni->state()->OnEvent.Subscribe(this, &BossPlayer::OnSkeletonEvent);
        skeAni->state()->OnComplete.Subscribe(this, &BossPlayer::OnSkeletonComplete);
        subscribed_ = true;
    }
}

void BossPlayer::OnDestroy() {
    if (subscribed_ && skeAni && skeAni->state()) {
        skeAni->state()->OnEvent.Unsubscribe(this, &BossPlayer::OnSkeletonEvent);
        skeAni->state()->OnComplete.Unsubscribe(this, &BossPlayer::OnSkeletonComplete);
    }
    subscribed_ = false;
}

void BossPlayer::OnSkeletonComplete(const std::string& name) {
    // Idle, hit and death animations end here too; only the names in Attacks count as a strike.
    if (std::find(Attacks.begin(), Attacks.end(), name) != Attacks.end()) OnAttackComplete.Raise();
}

void BossPlayer::OnSkeletonEvent(const std::string& name) {
    // The subscription lasts until OnDestroy, so events also arrive while this component is
    // disabled and have to be dropped here.
    if (!isActiveAndEnabled() || name != AttackEvent) return;
    WeaponManager* wm = WeaponManager::Instance();
    const WeaponInfo* weapon = wm ? wm->CurrentWeapon() : nullptr;
    if (weapon && !weapon->attackClips.empty() && SoundManager::Instance)
        SoundManager::Instance->PlayOneShot(weapon->GetSound(), 1);
    // The hit is applied before the draw for a jump, which comes up for one of three values, 0 to
    // 2.
    if (BossController* boss = FindObjectOfType<BossController>()) {
        boss->BeHit();
        // Also after the hit that kills: the falling boss may still jump.
        if (Random::Range(0, 3) == 1) boss->ChangeSide();
    }
}

// Queues no idle behind the strike, unlike BeHit; IdleAni is the separate call for that.
void BossPlayer::Attack() {
    if (Attacks.empty() || !skeAni || !skeAni->state()) return;
    const std::string& attack = Pick(Attacks);
    skeAni->state()->ClearTrack(0);
    TrackEntry* entry = skeAni->state()->SetAnimation(0, attack, false);
    if (entry) entry->TimeScale = StrikeSpeed;
    BossController* boss = LungeReach > 0 ? FindObjectOfType<BossController>() : nullptr;
    // The step in and back keeps to the strike as it plays, quicker with a quicker weapon.
    const float in = 0.15f / StrikeSpeed;
    // Both times are divided by the strike speed. At speed 1.5 an animation of 0.6 seconds lasts
    // 0.4; the step in takes 0.15 / 1.5 = 0.1 and 0.3 is left for the rest.
    if (entry && boss)
        DuelLunge(transform(), homeX_, boss->transform().position().x, LungeReach, in,
                  entry->duration() / StrikeSpeed - in);
}

void BossPlayer::IdleAni() {
    if (skeAni && skeAni->state()) skeAni->state()->AddAnimation(0, Idle, true, 0);
}

void BossPlayer::LoseHeartIcon() {
    if (heartIcons.empty()) return;
    // A null icon is still removed from the list, so the list shrinks by one per lost heart either
    // way.
    if (heartIcons.back()) heartIcons.back()->SetActive(false);
    heartIcons.pop_back();
}

void BossPlayer::EmitHealth() { EventLog::Emit("player_hit", Json{{"health", health}}); }

// One icon goes per call, whatever the damage. Reaching 0 does not start the death here; that
// comes with the boss's kill event, which calls Dead.
void BossPlayer::TakeDamage(int damage) {
    health -= damage;
    LoseHeartIcon();
    EmitHealth();
}

void BossPlayer::BeHit() {
    if (BeHits.empty() || !skeAni || !skeAni->state()) return;
    skeAni->state()->ClearTrack(0);
    skeAni->state()->SetAnimation(0, Pick(BeHits), false);
    IdleAni();
}

void BossPlayer::Dead() {
    // All remaining hearts go at once, so the event log reports 0 even if the fighter had 3.
    health = 0;
    IfAlive(&SoundManager::PlayPlayerDead);
    LoseHeartIcon();
    EmitHealth();
    if (skeAni && skeAni->state() && !DeadAnis.empty()) {
        skeAni->state()->ClearTrack(0);
        skeAni->state()->SetAnimation(0, Pick(DeadAnis), false);
    }
    // Raised last, so listeners find the health at 0 and the death animation already started.
    OnBossPlayerDead.Raise();
}
