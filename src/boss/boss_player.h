#pragma once
#include <string>
#include <vector>

#include "platform/object/behaviour.h"
#include "platform/object/event.h"
#include "platform/object/game_object.h"
#include "platform/object/object.h"

class SkeletonAnimation;

// The fighter in a boss duel: strikes with the equipped weapon's duel animations, whose hit events
// damage the boss, loses a heart per boss attack and dies on the boss's finishing attack. It sits on
// the fighter's own object beside the street fighter; the level flow enables one of the two.
class BossPlayer : public Behaviour {
public:
    static Event<> OnBossPlayerDead;  // outlives scenes
    static Event<> OnAttackComplete;  // one of its attacks has ended; outlives scenes

    void Attack();   // a random duel strike
    void IdleAni();  // idle, looping behind the current animation
    void TakeDamage(int damage);
    void BeHit();
    void Dead();
    int Health() const { return health; }
    void SetHealth(int value) { health = value; }

    Ref<SkeletonAnimation> skeAni;
    std::string Idle;
    std::vector<std::string> DeadAnis;
    std::vector<std::string> Attacks;
    std::vector<std::string> BeHits;
    std::string AttackEvent = "hit";
    int health = 3;                           // hearts left
    std::vector<Ref<GameObject>> heartIcons;  // the last one goes per heart lost
    float LungeReach = 0;   // world units from the boss a strike steps in to; 0 strikes where it stands
    float StrikeSpeed = 1;  // the equipped weapon's: its duel strikes play this many times as fast

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void OnSkeletonComplete(const std::string& name);
    void OnSkeletonEvent(const std::string& name);
    void LoseHeartIcon();
    void EmitHealth();

    bool subscribed_ = false;
    float homeX_ = 0;  // where it stands between strikes
};
