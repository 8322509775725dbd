/*
 * Plays a duel boss as animations on track 0 of its skeleton and lets their callbacks carry the
 * fight. StartAppear fetches the animation state and subscribes the handlers, so it has to come
 * before attacks and hits can have their effect. From then on a named event inside an animation
 * strikes or kills the fighter, and the end of an ordinary attack takes a heart. Hits on the boss
 * come in through BeHit, which keeps the health, its displays and the death in step.
 */
#include "boss/boss_controller.h"

#include <algorithm>

#include "audio/sound_manager.h"
#include "battle/enemy_manager_data.h"
#include "boss/boss_player.h"
#include "boss/duel_lunge.h"
#include "core/if_alive.h"
#include "platform/animation/skeleton_animation.h"
#include "platform/base/event_log.h"
#include "platform/base/random.h"
#include "platform/object/world.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"
#include "shop/weapon_info.h"
#include "shop/weapon_manager.h"

// Any other ID gives 0, which makes Awake leave the boss where it is placed.
float BossController::WeaponOffset(const std::string& weaponId) {
    if (weaponId == "0") return -3;
    if (weaponId == "1") return -2;
    if (weaponId == "4") return -1;
    return 0;
}

void BossController::Awake() {
    Instance = this;
    WeaponManager* wm = WeaponManager::Instance();
    if (const WeaponInfo* weapon = wm ? wm->CurrentWeapon() : nullptr) {
        const float offset = WeaponOffset(weapon->ID);
        // Along its own x axis (world units, whatever its scale).
        const Vector3 axis = transform().TransformPoint({1, 0, 0}) - transform().position();
        // The axis is one local unit measured in world space, so dividing by its length cancels
        // the scale. At scale 2 it is 2 long, and an offset of -3 multiplies it by -1.5 for a
        // vector 3 long. The length check keeps a zero scale from dividing by zero.
        if (offset != 0 && axis.magnitude() > 0) transform().Translate(axis * (offset / axis.magnitude()));
    }
    if (avatarImage) avatarImage->sprite = liveAvatar;
}

void BossController::OnDestroy() {
    // The handlers are bound to this object, so they have to leave the animation state before the
    // boss is gone.
    if (subscribed_ && skeAni && skeAni->state()) {
        skeAni->state()->OnComplete.Unsubscribe(this, &BossController::OnSkeletonComplete);
        skeAni->state()->OnEvent.Unsubscribe(this, &BossController::OnSkeletonEvent);
    }
    if (Instance.get() == this) Instance = nullptr;
}

void BossController::SetHealth(int value) {
    health = value;
    IfAlive<EnemyManagerData>([&](EnemyManagerData& waves) { waves.health = value; });
    // 20 of 80 gives 0.25. A maximum of 0, as before the first two-argument SetHealth, gives an
    // empty bar instead of a division by zero.
    const float share = healthMax != 0 ? static_cast<float>(health) / static_cast<float>(healthMax) : 0.f;
    if (healthImage) healthImage->fillAmount = std::clamp(share, 0.f, 1.f);
    if (healthSlider) healthSlider->SetValue(share);
}

void BossController::SetHealth(int maxHealth, int leftHealth) {
    // The maximum has to be stored first, because the other overload computes the displayed share
    // from it.
    healthMax = maxHealth;
    SetHealth(leftHealth);
}

void BossController::DisplayAvatar() {
    if (avatarImage) avatarImage->gameObject()->SetActive(true);
}

void BossController::SetSide(int newSide) {
    // Side -1 leaves the skeleton unmirrored and any other value mirrors it. With Distance 10,
    // side -1 then stands at x = -10; height and depth stay.
    if (skeAni && skeAni->skeleton()) skeAni->skeleton()->ScaleX = newSide == -1 ? 1.f : -1.f;
    side = newSide;
    const Vector3 p = transform().position();
    transform().SetPosition({Distance * static_cast<float>(newSide), p.y, p.z});
}

void BossController::StartAppear() {
    if (SoundManager::Instance) {
        if (IsBoss1)
            SoundManager::Instance->PlayBoss01Appear();
        else
            SoundManager::Instance->PlayBoss02Appear();
    }
    skeAni = GetComponent<SkeletonAnimation>();
    ani = skeAni ? skeAni->state() : nullptr;
    // Without a state no animation ever ends, so isAppeared is not set here and BeHit goes on
    // ignoring hits.
    if (!ani) return;
    ani->SetAnimation(0, Appear, false);
    ani->AddAnimation(0, Standing, true, 0);
    // A repeated StartAppear must not subscribe again: each attack's end would then be handled
    // twice and cost two hearts.
    if (!subscribed_) {
        ani->OnEvent.Subscribe(this, &BossController::OnSkeletonEvent);
        ani->OnComplete.Subscribe(this, &BossController::OnSkeletonComplete);
        subscribed_ = true;
    }
}

void BossController::OnSkeletonComplete(const std::string& name) {
    // ChangeSide plays Appear again, so the flag limits these steps to the entrance. AppearDone is
    // raised while isAppeared is still false, so a hit dealt from within a listener would not
    // count.
    if (name == Appear && _isFirstTime) {
        if (healthBarGo) healthBarGo->SetActive(true);
        AppearDone.Raise();
        isAppeared = true;
        if (!IsBoss1 && SoundManager::Instance) SoundManager::Instance->PlayBoss2Hahah();
        _isFirstTime = false;
    }
    // The test goes by name, so the finishing animation also costs a heart here if it is listed
    // among the ordinary attacks.
    if (std::find(NormalAttacks.begin(), NormalAttacks.end(), name) != NormalAttacks.end()) {
        // Listeners see the hearts as they were before this attack.
        OnAttackComplete.Raise();
        if (BossPlayer* player = FindObjectOfType<BossPlayer>()) player->TakeDamage(1);
    }
}

void BossController::OnSkeletonEvent(const std::string& name) {
    if (name == AttackEvent) {
        BossPlayer* player = FindObjectOfType<BossPlayer>();
        // A fighter with no hearts left is not sent into its hit animation, which would replace
        // whatever it is playing.
        if (player && player->health >= 1) player->BeHit();
        if (AttackEvent != KillEvent && SoundManager::Instance) {
            if (IsBoss1)
                SoundManager::Instance->PlayBoss01Attack();
            else
                SoundManager::Instance->PlayBoss02Attack();
        }
    } else if (name == KillEvent) {
        if (BossPlayer* player = FindObjectOfType<BossPlayer>()) player->Dead();
    }
}

void BossController::PlaySpecialAttackSound() {
    if (!SoundManager::Instance) return;
    if (IsBoss1)
        SoundManager::Instance->PlayBoss01AttackSpecial();
    else
        SoundManager::Instance->PlayBoss02AttackSpecial();
}

void BossController::PlayIdleAfter() {
    if (ani) ani->AddAnimation(0, Standing, true, 0);
}

void BossController::LungeAt(const TrackEntry* attack, float stepTime) {
    // A reach of 0 leaves the player null and so skips the step. Otherwise the animation's length
    // is split in two: an attack of 1.5 seconds with a step time of 0.3 passes on 0.3 and 1.2.
    BossPlayer* player = LungeReach > 0 ? FindObjectOfType<BossPlayer>() : nullptr;
    if (!attack || !player) return;
    DuelLunge(transform(), transform().position().x, player->transform().position().x, LungeReach, stepTime,
              attack->duration() - stepTime);
}

void BossController::Attack(bool isEnd) {
    if (!ani) return;
    if (isEnd) {
        LungeAt(ani->SetAnimation(0, EndAttack, false), 0.6f);
        PlaySpecialAttackSound();
    } else if (!NormalAttacks.empty()) {
        const std::string& attack =
            NormalAttacks[static_cast<size_t>(Random::Range(0, static_cast<int>(NormalAttacks.size())))];
        LungeAt(ani->SetAnimation(0, attack, false), 0.3f);
        // The finishing animation may be drawn as an ordinary attack. It then keeps the special
        // sound but uses the shorter step time of 0.3.
        if (attack == EndAttack) PlaySpecialAttackSound();
    }
    PlayIdleAfter();
}

void BossController::BeHit() {
    if (isDead || !isAppeared) return;
    // The last point is handled apart. Health reaches 0 on the displays before Dead runs, and
    // OnDead comes last, when isDead is already set. The early return keeps the hit animation from
    // replacing the death animation.
    if (health < 2) {
        SetHealth(0);
        EventLog::Emit("boss_hit", Json{{"health", 0}});
        Dead();
        EventLog::Emit("boss_dead", Json::object());
        OnDead.Raise();
        return;
    }
    if (ani && !BeHits.empty()) {
        ani->SetAnimation(0, BeHits[0], false);
        PlayIdleAfter();
    }
    SetHealth(health - 1);
    EventLog::Emit("boss_hit", Json{{"health", health}});
}

void BossController::Dead() {
    // Makes death happen once, so a second call starts no second fade. OnDead is not raised here
    // but by BeHit.
    if (isDead) return;
    if (avatarImage) avatarImage->sprite = deadAvatar;
    if (healthBarGo) healthBarGo->SetActive(false);
    IfAlive(&SoundManager::PlayBossDead);
    if (ani && !Deads.empty())
        ani->SetAnimation(0, Deads[static_cast<size_t>(Random::Range(0, static_cast<int>(Deads.size())))], false);
    isDead = true;
    StartRoutine(DeadColor());
}

Routine BossController::DeadColor() {
    // About 100 frames from full opacity, then the boss leaves the scene.
    while (skeAni && skeAni->GetColor().a > 0) {
        Color c = skeAni->GetColor();
        c.a = std::clamp(c.a - 0.01f, 0.f, 1.f);
        skeAni->SetColor(c);
        co_await NextFrame();
    }
    gameObject()->SetActive(false);
}

void BossController::ChangeSide() {
    if (ani) {
        ani->SetAnimation(0, Appear, false);
        PlayIdleAfter();
    }
    // The side is drawn afresh, so the boss may land where it already stood. A 1 puts it at x =
    // -10 and turns both figures by 180 degrees; a 0 puts it at x = 10 and clears both turns, so
    // the two are always turned alike.
    const int r = Random::Range(0, 2);
    BossPlayer* player = FindObjectOfType<BossPlayer>();
    const Vector3 turn = r == 1 ? Vector3{0, 180, 0} : Vector3::zero();
    transform().SetPosition({r == 1 ? -10.f : 10.f, -5, 0});
    transform().SetLocalEulerAngles(turn);
    if (player) player->transform().SetLocalEulerAngles(turn);
}
