#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "battle/enemy_base_state.h"
#include "platform/base/math.h"
#include "platform/object/behaviour.h"
#include "platform/object/game_object.h"
#include "platform/object/object.h"
#include "platform/time/routine.h"

class AnimationState;
class EnemyManager;
class Player;
class SkeletonAnimation;
class SpriteRenderer;
class TutorialMode;

// A street enemy: runs at the fighter from its side, shows a marker while within the fighter's
// reach, strikes on contact, reacts to hits according to its kind and dies with an animation, a
// blood effect and a fade. The first enemies of a kind a player ever meets also run the tutorial,
// which freezes the street until the right side is tapped. The kind's template carries its tag.
class EnemyBase : public Behaviour {
public:
    static constexpr float AttackRange = 1.8f;  // world units: contact distance at which it strikes

    // Set by the wave builder before the enemy's first frame.
    void Setup(Player* player, EnemyManager* enemyManager, float speed);

    // A strike connected. Every kind calls the base first.
    virtual void TakeDamage();
    // The fighter committed a strike on this enemy.
    void Trigger();
    // This enemy reached the fighter: its strike animation and a camera shake.
    void Attack();
    // Another enemy struck the fighter: freeze where it stands.
    void DoWhenPlayerDead();
    void UnMark();
    // Dies once: a second call does nothing.
    void Dead();
    // Felled by a skill: whatever health is left, the next hit kills, and it is dealt now.
    void Fell();
    // A Shield stopped its blow: it lands `distance` units from the fighter on its own side and
    // runs at the fighter again.
    void ThrownBack(float distance);
    // Pushed `distance` units further from the fighter, doing whatever it did.
    void PushedBack(float distance);

    // Skeleton notifications (named animation event, animation completed).
    virtual void EventCallBack(const std::string& eventName);

    // The kind's type code: 0, 1 or 2 (the codes of the wave lists).
    virtual int Kind() const = 0;
    // Whether this kind's tutorial is still open (its tag not yet in "TutorialMode").
    bool TutorialOpen() const;
    // The skeleton's overall animation speed (the tutorial freeze sets 0, a hit sets 1).
    void SetAnimationTimeScale(float scale);
    float AnimationTimeScale() const;

    float moveSpeed() const { return moveSpeed_; }
    int Side() const { return side_; }
    void SetSide(int side) { side_ = side; }

    int reversDirection = 1;  // multiplies Side when choosing which way the skeleton faces
    Ref<SkeletonAnimation> skeAni;
    AnimationState* aniState = nullptr;  // taken from skeAni at start
    std::string RunName01;               // run animation below speed 19
    std::string RunName02;               // run animation at speed 19 and more
    std::vector<std::string> AttackNames;
    std::vector<std::string> DeadNames;
    Ref<GameObject> shadowGo;
    std::string hipBone;  // bone whose x the shadow follows
    Ref<SpriteRenderer> markSprite;
    Color markColor = Color::white();  // within the fighter's reach
    Color unmarkColor = Color::black();
    EnemyBaseState state = EnemyBaseState::Idle;
    int Health = 1;  // hits still needed
    Ref<Player> player;
    Ref<EnemyManager> enemyManager;
    Ref<GameObject> bloodHitParticleLeft;  // inactive until the death, by side
    Ref<GameObject> bloodHitParticleRight;
    Ref<TutorialMode> tutorialMode;
    bool PressHit = true;  // the second-hit tutorial for this enemy has not been shown
    bool isDead = false;   // a strike on it is committed: it no longer strikes by contact
    std::string RunName;   // the run animation chosen at start

protected:
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

    virtual void CompleAnimationCallBack(const std::string& aniName);
    void Init();
    void MoveToPlayer();
    void StepTowards(Vector3 target, float speed);  // speed: world units per second

private:
    void OnSkeletonEvent(const std::string& name);
    void OnSkeletonComplete(const std::string& name);
    void EnterTutorial();
    Routine FadeOut();

    // TutorialOpen's last answer, for the store's version and the tag it was worked out for.
    mutable std::uint64_t tutorialVersion_ = ~std::uint64_t{0};
    mutable std::string tutorialTag_;
    mutable bool tutorialOpen_ = true;
    float moveSpeed_ = 0;  // world units per second
    int side_ = 1;         // -1 left of the fighter, +1 right
    bool subscribed_ = false;
};
