/*
 * Turns a side into a strike: the fighter faces that way, a strike is chosen that differs from the
 * last where the records allow, and its distance goes back to Player, which decides the hit by
 * that distance. Separately, the skeleton's own event raises the impact signal and plays the
 * weapon's sound. SetUp replaces the idle, death and strike names, so Player calls it before
 * PlayIdle.
 */
#include "battle/player_animation.h"

#include "audio/sound_manager.h"
#include "battle/player.h"
#include "core/random_util.h"
#include "platform/animation/skeleton_animation.h"
#include "platform/base/random.h"
#include "shop/weapon_info.h"
#include "shop/weapon_manager.h"

Event<> PlayerAnimation::OnAttackComplete;

void PlayerAnimation::Awake() {
    if (!skeAni) skeAni = GetComponent<SkeletonAnimation>();
}

void PlayerAnimation::Start() {
    // The flag is set only once there was a state to subscribe to, so OnDestroy does not
    // unsubscribe a handler that was never added.
    if (skeAni && skeAni->state() && !subscribed_) {
        skeAni->state()->OnEvent.Subscribe(this, &PlayerAnimation::OnSkeletonEvent);
        subscribed_ = true;
    }
}

void PlayerAnimation::OnDestroy() {
    if (subscribed_ && skeAni && skeAni->state())
        skeAni->state()->OnEvent.Unsubscribe(this, &PlayerAnimation::OnSkeletonEvent);
    subscribed_ = false;
}

void PlayerAnimation::OnSkeletonEvent(const std::string& name) {
    if (name != AttackEventName) return;
    // In a boss duel the same skeleton strikes for the duel's fighter, which plays its own sound.
    if (const Player* street = GetComponent<Player>(); street && !street->enabled()) return;
    OnAttackComplete.Raise();
    WeaponManager* wm = WeaponManager::Instance();
    const WeaponInfo* weapon = wm ? wm->CurrentWeapon() : nullptr;
    if (weapon && SoundManager::Instance) SoundManager::Instance->PlayOneShot(weapon->GetSound(), 1);
}

void PlayerAnimation::PlayIdle() {
    if (skeAni && skeAni->state()) skeAni->state()->SetAnimation(0, Idle, true);
}

void PlayerAnimation::PlayDead(int side) {
    LookAtSide(side);
    if (!skeAni || !skeAni->state() || Deads.empty()) return;
    if (TrackEntry* e = skeAni->state()->SetAnimation(0, RandomUtil::GetARandomFromList(Deads), false))
        e->TimeScale = 1;
}

void PlayerAnimation::LookAtSide(int side) {
    // Side -1 shows the skeleton unflipped; any other value mirrors it.
    if (skeAni && skeAni->skeleton()) skeAni->skeleton()->ScaleX = side == -1 ? 1.0f : -1.0f;
}

const AttackInfo* PlayerAnimation::ChooseAttack() {
    // With no list to draw from, the down-strike is taken and then repeats as the last strike.
    if (AttackInfos.empty()) return lastAttack_ ? lastAttack_ : &WeaponAnis.DownAttack;
    auto draw = [this] {
        return &AttackInfos[static_cast<size_t>(Random::Range(0, static_cast<int>(AttackInfos.size())))];
    };
    if (!lastAttack_) return draw();
    // Compared by name, since a drawn strike is a record in AttackInfos and never has the address
    // of WeaponAnis.UpAttack.
    if (lastAttack_->Animation == WeaponAnis.UpAttack.Animation) return &WeaponAnis.DownAttack;
    // With a single strike there is nothing different to draw: it is played again.
    if (AttackInfos.size() == 1) return &AttackInfos[0];
    const AttackInfo* chosen = draw();
    while (SameAttack(chosen, lastAttack_)) chosen = draw();
    return chosen;
}

float PlayerAnimation::PlayAttack(int side) {
    LookAtSide(side);
    const AttackInfo* chosen = ChooseAttack();
    if (skeAni && skeAni->state()) {
        AnimationState* s = skeAni->state();
        s->ClearTrack(0);
        if (TrackEntry* strike = s->SetAnimation(0, chosen->Animation, false)) strike->TimeScale = StrikeSpeed;
        // Idle is queued behind the non-looping strike, so the fighter returns to it without
        // another call.
        s->AddAnimation(0, Idle, true, 0);
    }
    lastAttack_ = chosen;
    return chosen->Distance;
}

void PlayerAnimation::SetUp(const WeaponInfo& weapon) {
    WeaponAnis = weapon.Animations;
    Idle = WeaponAnis.Idle;
    Deads = WeaponAnis.Deads;
    AttackInfos = WeaponAnis.Attacks;
    StrikeSpeed = weapon.StrikeSpeed;
    lastAttack_ = nullptr;  // it pointed into the records just replaced
}
