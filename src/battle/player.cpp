#include "battle/player.h"

#include "audio/sound_manager.h"
#include "battle/camera_follow.h"
#include "battle/enemy_base.h"
#include "battle/enemy_manager.h"
#include "battle/game_manager.h"
#include "battle/input_manager.h"
#include "battle/player_animation.h"
#include "battle/player_skin.h"
#include "battle/player_weapon_trail.h"
#include "core/haptic_cues.h"
#include "core/if_alive.h"
#include "core/logic.h"
#include "platform/animation/skeleton_animation.h"
#include "platform/base/event_log.h"
#include "platform/input/input.h"
#include "platform/time/time.h"
#include "shop/weapon_info.h"
#include "shop/weapon_manager.h"

void Player::Awake() {
    Instance = this;
    playerSkin = GetComponent<PlayerSkin>();
    playerAni = GetComponent<PlayerAnimation>();
    if (!skeAni) skeAni = GetComponent<SkeletonAnimation>();
    if (!playerWeaponTrail) playerWeaponTrail = GetComponentInChildren<PlayerWeaponTrail>(true);
    hipBone = skeAni ? skeAni->FindBone("body") : nullptr;
    InputManager::OnTapClicked.Subscribe(this, &Player::InputManager_OnTapClicked);
    subscribed_ = true;
}

void Player::OnDestroy() {
    if (subscribed_) {
        InputManager::OnTapClicked.Unsubscribe(this, &Player::InputManager_OnTapClicked);
        subscribed_ = false;
    }
    if (Instance.get() == this) Instance = nullptr;
}

void Player::Start() {
    if (WeaponManager* wm = WeaponManager::Instance())
        if (const WeaponInfo* w = wm->CurrentWeapon()) Setup(*w);
    if (playerAni) playerAni->PlayIdle();
}

void Player::Setup(const WeaponInfo& weapon) {
    attackRange_ = DefaultAttackRange + weapon.Range;
    strikeSpeed_ = weapon.StrikeSpeed > 0 ? weapon.StrikeSpeed : 1;
    if (playerAni) playerAni->SetUp(weapon);
}

Vector3 Player::Position() const {
    if (SkeletonAnimation* ske = skeAni.get(); ske && hipBone) return ske->BoneToWorld(*hipBone);
    return transform().position();
}

bool Player::CanQueueTap() const { return !GameManager::Instance || GameManager::Instance->IsGameStarted; }

void Player::InputManager_OnTapClicked(int tapSide) {
    if (CanQueueTap()) inputQueue.push_back(tapSide);
}

void Player::QueueTap(int tapSide) { inputQueue.push_back(tapSide); }

void Player::Update() {
    // The arrow keys are taps on the two halves, held back by the same rules.
    for (int keySide : {-1, 1})
        if (Input::GetSideKeyDown(keySide)) InputManager_OnTapClicked(keySide);

    if (skeAni && !shadowFollowBone.empty() && skeAni->FindBone(shadowFollowBone)) {
        Vector3 bone = skeAni->GetBoneWorldPosition(shadowFollowBone);
        if (shadowGo) {
            Vector3 s = shadowGo->transform().position();
            s.x = skeAni->GetBoneDrawnPosition(shadowFollowBone).x;  // under the hips as drawn
            shadowGo->transform().SetPosition(s);
        }
        if (hipTmp) hipTmp->SetPosition(bone);
    }

    switch (state) {
        case PlayerState::Idle:
            ProcessQueue();
            break;
        case PlayerState::Attacking: {
            EnemyBase* enemy = markedEnemy.get();
            if (!enemy) break;
            Vector3 stop = (attackTarget ? attackTarget->position() : enemy->transform().position()) -
                           Vector3{currentAttackAnimationRange * static_cast<float>(side), 0, 0};
            Vector3 p = transform().position();
            Vector3 d = stop - p;
            const float step = MoveSpeed * Time::deltaTime();
            const float len = d.magnitude();
            const bool arrived = len <= step;
            transform().SetPosition(arrived ? stop : p + d * (step / len));
            // The hit lands within the strike's distance. Arriving at the stop point counts too when
            // the target will not come closer (the hip bone can sit off the object's origin, and a
            // strike must never hang in the air); a target coming back is waited for.
            const bool cannotComeCloser = TargetCannotComeCloser(*enemy);
            if (EnemyManager::DistanceToPlayer(enemy) < currentAttackAnimationRange || (arrived && cannotComeCloser)) {
                state = PlayerState::Idle;
                enemy->TakeDamage();
            }
            break;
        }
        case PlayerState::Recovery:
            recoveryTime += Time::deltaTime();
            if (recoveryTime < RECOVERY_MOVE_TIME)
                transform().Translate({MoveSpeed * Time::deltaTime() * static_cast<float>(side), 0, 0});
            if (recoveryTime > RecoveryTime()) {
                inputQueue.clear();
                state = PlayerState::Idle;
            }
            break;
        case PlayerState::Dead:
            break;
    }
}

void Player::ProcessQueue() {
    if (inputQueue.empty() || state == PlayerState::Recovery || state == PlayerState::Dead) return;
    side = inputQueue.front();
    inputQueue.pop_front();
    EnemyManager* em = EnemyManager::Instance.get();
    markedEnemy = em ? em->GetFrontEnemy(side) : nullptr;
    if (isTutorialMode) {
        if (side != TutorialModeSide || !markedEnemy) return;
        // Committed like any strike: a frozen enemy must not strike by contact while the fighter
        // dashes in, or a strike shorter than the contact distance would lose to it.
        markedEnemy->isDead = true;
        Strike();
        return;
    }
    if (markedEnemy && EnemyManager::DistanceToPlayer(markedEnemy.get()) < AttackRange()) {
        markedEnemy->isDead = true;
        Strike();
        return;
    }
    EventLog::Emit("miss", Json{{"side", side}});
    IfAlive(&CameraFollow::ShakeDead);
    state = PlayerState::Recovery;
    if (playerAni) playerAni->PlayAttack(side);
    recoveryTime = 0;
}

bool Player::TargetCannotComeCloser(const EnemyBase& enemy) const {
    if (enemy.state == EnemyBaseState::Idle || enemy.state == EnemyBaseState::Dead) return true;
    if (enemy.AnimationTimeScale() == 0) return true;  // the tutorial's freeze
    // An attacker is on its way, and a hit brute comes back at the fighter once its hit is over.
    if (enemy.state == EnemyBaseState::BeHit || enemy.state == EnemyBaseState::Attacking) return false;
    // A runner comes on unless the street is stopped or it has no speed; a knock-back flight away
    // from the fighter is over in a moment and the runner comes back.
    const bool stopped = EnemyManager::Instance && EnemyManager::Instance->isStopEnemies;
    return stopped || enemy.moveSpeed() <= 0;
}

void Player::Strike() {
    EventLog::Emit("strike", Json{{"side", side}});
    state = PlayerState::Attacking;
    currentAttackAnimationRange = playerAni ? playerAni->PlayAttack(side) : 1.0f;
    if (attackTarget) attackTarget->SetPosition(markedEnemy->transform().position());
    markedEnemy->Trigger();
}

void Player::Dead(int dieSide) {
    if (state != PlayerState::Dead) {
        state = PlayerState::Dead;
        EventLog::Emit("player_dead", Json{{"side", dieSide}});
        if (playerAni) playerAni->PlayDead(dieSide);
        if (playerWeaponTrail) playerWeaponTrail->Off();
        IfAlive(&CameraFollow::ShakeDead);
        IfAlive(&SoundManager::PlayPlayerDead);
        HapticCues::Death();
    }
    if (Logic::IsEndLess)
        OnPlayerDeadInEndless.Raise();
    else
        IfAlive(&GameManager::Lose);
}
