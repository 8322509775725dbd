/*
 * Runs one street enemy as a state machine. Setup has to come before Start, because Start hooks
 * the skeleton's notifications and calls Init, which picks the run animation from the speed.
 * Update then acts by state: Running closes in, opens the tutorial within reach and hands contact
 * to EnemyManager::EnemyAttack. Hits come in through TakeDamage, after which the kind's override
 * decides whether Dead follows. Dead takes the enemy out of the manager's lists, posts EnemyDead
 * and leaves the body to FadeOut.
 */
#include "battle/enemy_base.h"

#include <string_view>

#include "audio/sound_manager.h"
#include "battle/camera_follow.h"
#include "battle/enemy_manager.h"
#include "battle/player.h"
#include "core/dispatcher.h"
#include "core/haptic_cues.h"
#include "core/if_alive.h"
#include "core/random_util.h"
#include "core/store_keys.h"
#include "platform/animation/skeleton_animation.h"
#include "platform/app/pref_store.h"
#include "platform/base/event_log.h"
#include "platform/base/log.h"
#include "platform/render/sprite_renderer.h"
#include "platform/time/time.h"
#include "ui/hud/tutorial_mode.h"

using Qarvel::Patterns::Dispatcher;
using Qarvel::Patterns::EventID;

void EnemyBase::Setup(Player* p, EnemyManager* manager, float speed) {
    player = p;
    enemyManager = manager;
    moveSpeed_ = speed;
}

void EnemyBase::Start() {
    aniState = skeAni ? skeAni->state() : nullptr;
    // The flag keeps a notification from being delivered twice, and tells OnDestroy that there is
    // something to undo before this object goes.
    if (aniState && !subscribed_) {
        aniState->OnComplete.Subscribe(this, &EnemyBase::OnSkeletonComplete);
        aniState->OnEvent.Subscribe(this, &EnemyBase::OnSkeletonEvent);
        subscribed_ = true;
    }
    Init();
}

void EnemyBase::OnDestroy() {
    if (subscribed_ && skeAni && skeAni->state()) {
        skeAni->state()->OnComplete.Unsubscribe(this, &EnemyBase::OnSkeletonComplete);
        skeAni->state()->OnEvent.Unsubscribe(this, &EnemyBase::OnSkeletonEvent);
    }
    subscribed_ = false;
}

// The subscription is made to these fixed functions, and the virtual call inside picks the kind's
// reaction, so Start and OnDestroy name the same handler for each kind.
void EnemyBase::OnSkeletonEvent(const std::string& name) { EventCallBack(name); }
void EnemyBase::OnSkeletonComplete(const std::string& name) { CompleAnimationCallBack(name); }
void EnemyBase::EventCallBack(const std::string&) {}
void EnemyBase::CompleAnimationCallBack(const std::string&) {}

void EnemyBase::Init() {
    state = EnemyBaseState::Running;
    Log::Info("Enemy Running");
    if (!aniState) {
        Log::Error("Ani state null!!!!!!!!");
        // Without a skeleton it cannot play its part; it stands and cannot strike.
        state = EnemyBaseState::Idle;
        return;
    }
    // With reversDirection 1, side -1 gives a product of -1 and ScaleX 1, while side 1 gives
    // ScaleX -1. The scale is set rather than flipped, so ThrownBack can run Init again at no risk
    // of turning the enemy round.
    if (Skeleton* s = skeAni->skeleton()) s->ScaleX = reversDirection * side_ == -1 ? 1.0f : -1.0f;
    if (moveSpeed_ >= 19) {
        if (TrackEntry* e = aniState->SetAnimation(0, RunName02, true)) e->TimeScale = 1;
        RunName = RunName02;
    } else {
        // The legs quicken with the speed: 18 units per second plays at 1 + 18 / 60 = 1.3, while
        // from 19 on the second run animation plays at its own pace.
        if (TrackEntry* e = aniState->SetAnimation(0, RunName01, true)) e->TimeScale = 1 + moveSpeed_ / 60;
        RunName = RunName01;
    }
}

bool EnemyBase::TutorialOpen() const {
    // The dead and those in reach ask every frame: the key is read in place, and again only once
    // the store (or this enemy's tag) has changed.
    const std::uint64_t version = PrefStore::Version();
    const std::string& tag = gameObject()->tag();
    if (version != tutorialVersion_ || tag != tutorialTag_) {
        static const std::string key = StoreKeys::TutorialMode;
        const std::string* seen = PrefStore::FindString(key);
        const std::string_view kinds = seen ? std::string_view(*seen) : std::string_view();
        // A missing key means no kind was met yet, so the tutorial is open. The stored tags are
        // joined without a separator and searched as plain text, so no tag may be contained in
        // another.
        tutorialOpen_ = kinds.find(tag) == std::string_view::npos;
        tutorialVersion_ = version;
        tutorialTag_ = tag;
    }
    return tutorialOpen_;
}

void EnemyBase::SetAnimationTimeScale(float scale) {
    if (skeAni) skeAni->SetTimeScale(scale);
}

float EnemyBase::AnimationTimeScale() const { return skeAni ? skeAni->timeScale() : 1.0f; }

void EnemyBase::Update() {
    if (state != EnemyBaseState::Dead)
        if (const EnemyManager* street = EnemyManager::Instance.get(); street && street->isFrozen) {
            // A Freeze holds it whole: no step, no contact, no animation (a hit sets its own speed).
            SetAnimationTimeScale(0);
            return;
        }
    switch (state) {
        case EnemyBaseState::Idle:
            break;
        case EnemyBaseState::Running: {
            // Each reference is looked up once: every enemy runs this every frame.
            const Player* target = player.get();
            if (!target) break;
            // Nothing below moves the fighter, so its hip is read once for both distances.
            float fighterX = 0;
            const float* fighter = EnemyManager::FighterX(fighterX) ? &fighterX : nullptr;
            const float distance = EnemyManager::DistanceToPlayer(this, fighter);
            const bool inReach = distance < target->AttackRange();
            // The reach is measured before the step, and an enemy that enters the tutorial takes
            // no step, so it waits where it was first found in reach.
            if (inReach && TutorialOpen()) {
                EnterTutorial();
            } else {
                const EnemyManager* street = EnemyManager::Instance.get();
                if (!(street && street->isStopEnemies)) MoveToPlayer();
            }
            if (SpriteRenderer* mark = markSprite.get()) mark->color = inReach ? markColor : unmarkColor;
            // Measured again because the step may have closed the gap: at 18 units per second a
            // frame of 1/60 s covers 0.3, so an enemy at 2.0 ends at 1.7 and strikes in this same
            // frame.
            if (EnemyManager::DistanceToPlayer(this, fighter) < AttackRange && !isDead && enemyManager)
                enemyManager->EnemyAttack(this);
            break;
        }
        case EnemyBaseState::BeHit:
            // Reached by an enemy that outlived its hit. TakeDamage has just let the street go, so
            // it is stopped again for the next tap, and clearing PressHit makes this happen once
            // per enemy.
            if (TutorialOpen() && PressHit) {
                if (enemyManager) enemyManager->StopAllEnemies();
                if (tutorialMode) tutorialMode->TutorialModeSideChange();
                if (player) player->TutorialModeSide = side_;
                PressHit = false;
                EventLog::Emit("tutorial", Json{{"kind", Kind()}, {"side", side_}});
            }
            break;
        case EnemyBaseState::Trigger:
            // MoveToPlayer puts the state back to Running, so Trigger lasts a single update, and
            // that one step is taken even while isStopEnemies is set.
            MoveToPlayer();
            break;
        case EnemyBaseState::Attacking:
            // The lunge ignores moveSpeed_: at 40 units per second the contact distance of 1.8 is
            // covered in about 0.045 seconds.
            if (player) StepTowards(player->transform().position(), 40);
            break;
        case EnemyBaseState::Dead:
            if (markSprite) markSprite->gameObject()->SetActive(false);
            if (tutorialMode) tutorialMode->gameObject()->SetActive(false);
            // This case runs each frame after the death, but storing the tag closes the tutorial
            // for the whole kind, so the next frame skips the block.
            if (TutorialOpen()) {
                if (player) {
                    player->isTutorialMode = false;
                    player->TutorialModeSide = 0;
                }
                PrefStore::SetString(StoreKeys::TutorialMode,
                                     PrefStore::GetString(StoreKeys::TutorialMode) + gameObject()->tag());
                Log::Info("Tutorail Mode Value  = " + PrefStore::GetString(StoreKeys::TutorialMode));
            }
            break;
    }
}

// Update calls this after finding player alive, which is why player is used here without a test.
void EnemyBase::EnterTutorial() {
    // The freeze is reported once; the enemy then waits here every frame until it is struck.
    const bool fresh = !(player->isTutorialMode && player->TutorialModeSide == side_ && EnemyManager::Instance &&
                         EnemyManager::Instance->isStopEnemies);
    if (tutorialMode) {
        tutorialMode->Side = side_;
        tutorialMode->gameObject()->SetActive(true);
    }
    // Has to follow the working out of fresh, which reads the stop flag this call sets.
    if (enemyManager) enemyManager->StopAllEnemies();
    player->isTutorialMode = true;
    player->TutorialModeSide = side_;
    if (fresh) EventLog::Emit("tutorial", Json{{"kind", Kind()}, {"side", side_}});
}

void EnemyBase::MoveToPlayer() {
    state = EnemyBaseState::Running;
    if (const Player* target = player.get()) StepTowards(target->transform().position(), moveSpeed_);
}

void EnemyBase::StepTowards(Vector3 target, float speed) {
    Vector3 p = transform().position();
    Vector3 d = target - p;
    const float step = speed * Time::deltaTime();
    const float len = d.magnitude();
    // A target within one step is taken exactly, which prevents overshooting and a division by
    // zero at distance 0. With a step of 0.8, an enemy 2 units away covers 0.4 of the way, and one
    // 0.5 away lands on the target.
    transform().SetPosition(len <= step ? target : p + d * (step / len));
}

void EnemyBase::LateUpdate() {
    GameObject* shadow = shadowGo.get();
    SkeletonAnimation* ske = shadow ? skeAni.get() : nullptr;
    if (!ske || hipBone.empty()) return;
    Vector3 hip;
    if (!ske->FollowedBoneDrawn(hipBone, hip)) return;
    Vector3 s = shadow->transform().position();
    s.x = hip.x;  // under the hips as drawn
    shadow->transform().SetPosition(s);
}

void EnemyBase::TakeDamage() {
    // A hit still counts when the street or the camera is missing; the fault is only logged.
    if (enemyManager) enemyManager->ResumeAllEnemies();
    IfAlive(&CameraFollow::ShakeDownForEnemy);
    if (!enemyManager || !CameraFollow::Instance) Log::Error("There was an exception in enemy take damage");
    // Overrides must call this base before Dead, or BeHit would overwrite the Dead state. Health
    // reaching 0 here does not kill by itself; the override tests it.
    state = EnemyBaseState::BeHit;
    Health -= 1;
    EventLog::Emit("enemy_hit", Json{{"kind", Kind()}, {"health", Health}});
    HapticCues::Hit();
}

void EnemyBase::Trigger() { state = EnemyBaseState::Trigger; }

void EnemyBase::Attack() {
    state = EnemyBaseState::Attacking;
    if (aniState && !AttackNames.empty()) aniState->SetAnimation(0, RandomUtil::GetARandomFromList(AttackNames), false);
    IfAlive(&CameraFollow::ShakeDead);
}

void EnemyBase::DoWhenPlayerDead() {
    // The track is cleared and the state becomes Idle, whose case in Update does nothing, so the
    // enemy neither moves nor strikes from here on.
    if (aniState) aniState->ClearTrack(0);
    SetAnimationTimeScale(0);
    state = EnemyBaseState::Idle;
}

void EnemyBase::Fell() {
    Health = 1;
    // The call is virtual, so the kind's own override sees Health drop from 1 to 0 and takes its
    // usual path to Dead, with the hit's event and shake included.
    TakeDamage();
}

void EnemyBase::ThrownBack(float distance) {
    const Vector3 at = player ? player->transform().position() : transform().position();
    Vector3 p = transform().position();
    // With the fighter at x 2, side -1 and a distance of 6, the enemy lands at -4. Without a
    // fighter the distance counts from where the enemy stands.
    p.x = at.x + static_cast<float>(side_) * distance;
    transform().SetPosition(p);
    Init();
}

void EnemyBase::PushedBack(float distance) { transform().Translate({static_cast<float>(side_) * distance, 0, 0}); }

void EnemyBase::UnMark() {
    if (markSprite) markSprite->gameObject()->SetActive(false);
}

void EnemyBase::Dead() {
    if (state == EnemyBaseState::Dead) return;
    IfAlive(&SoundManager::PlayEnemyDead);
    if (aniState) aniState->ClearTrack(0);
    // Set before the manager and the listeners are called, so a Dead call coming back from them
    // returns at the top.
    state = EnemyBaseState::Dead;
    // The fallen are not held by a Freeze: the fall plays out.
    if (enemyManager && enemyManager->isFrozen) SetAnimationTimeScale(1);
    if (aniState && !DeadNames.empty()) aniState->SetAnimation(0, RandomUtil::GetARandomFromList(DeadNames), false);
    // Done before EnemyDead is posted, so a listener that starts the next wave or looks for the
    // nearest enemy no longer finds this one.
    if (enemyManager) enemyManager->RemoveEnemy(this);
    StartRoutine(FadeOut());
    EventLog::Emit("enemy_dead", Json{{"kind", Kind()}, {"side", side_}});
    Dispatcher::PostEvent(EventID::EnemyDead, this);
    GameObject* blood = side_ == -1 ? bloodHitParticleLeft.get() : bloodHitParticleRight.get();
    if (blood) blood->SetActive(true);
}

Routine EnemyBase::FadeOut() {
    co_await Seconds(3);
    // Alpha falls by one per second, so an opaque body is gone about four seconds after the death.
    // The skeleton is tested again after each frame's wait because it may have been destroyed
    // meanwhile.
    while (skeAni) {
        Color c = skeAni->GetColor();
        c.a = Mathf::Clamp01(c.a - Time::deltaTime());
        skeAni->SetColor(c);
        if (c.a <= 0) break;
        co_await NextFrame();
    }
}
