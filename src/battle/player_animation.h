#pragma once
#include <string>
#include <vector>

#include "platform/object/behaviour.h"
#include "platform/object/event.h"
#include "platform/object/object.h"
#include "shop/attack_info.h"
#include "shop/weapon_animation.h"

class SkeletonAnimation;
struct WeaponInfo;

// Picks and plays the fighter's animations for the equipped weapon: idle, deaths and strikes, with
// the up-strike always answered by the down-strike. Marks the moment of impact.
class PlayerAnimation : public Behaviour {
public:
    static Event<> OnAttackComplete;  // a strike's impact event fired; outlives scenes

    void PlayIdle();
    void PlayDead(int side);
    // Plays the next strike towards `side` and returns its distance (world units).
    float PlayAttack(int side);
    void LookAtSide(int side);
    void SetUp(const WeaponInfo& weapon);
    const AttackInfo* lastAttack() const { return lastAttack_; }

    std::string Idle;
    std::vector<std::string> Deads;
    std::vector<AttackInfo> AttackInfos;
    Ref<SkeletonAnimation> skeAni;
    WeaponAnimation WeaponAnis;
    std::string AttackEventName = "hit";  // the animation event that marks the impact
    float StrikeSpeed = 1;                // the equipped weapon's: strikes play this many times as fast

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    const AttackInfo* ChooseAttack();
    void OnSkeletonEvent(const std::string& name);

    const AttackInfo* lastAttack_ = nullptr;  // points into AttackInfos or WeaponAnis
    bool subscribed_ = false;
};
