#pragma once
#include <string>
#include <vector>

#include "platform/object/behaviour.h"
#include "platform/object/event.h"
#include "platform/object/game_object.h"
#include "platform/object/object.h"
#include "platform/time/routine.h"

class AnimationState;
struct TrackEntry;
class Image;
class SkeletonAnimation;
class Slider;

// A boss of the duel: its entrance, ordinary and finishing attacks, hit and death, its health with
// the bar and the avatar of the fight's panel, and its jumps to the other side when hit. Most cause
// and effect runs through its skeleton's named events and the ends of its animations. Used by the
// adventure duel and the endless boss alike.
class BossController : public Behaviour {
public:
    static inline Ref<BossController> Instance;  // the boss created last

    Event<> AppearDone;        // the entrance has ended (first time only)
    Event<> OnAttackComplete;  // an ordinary attack has ended; the heart is taken right after
    Event<> OnDead;            // the health ran out

    void StartAppear();
    void Attack(bool isEnd);  // an ordinary attack, or the finishing one
    void BeHit();             // one point of damage
    void Dead();
    void ChangeSide();
    int Health() const { return health; }
    void SetHealth(int value);  // writes the displays and the health kept across a revive
    void SetHealth(int health, int leftHealth);
    void DisplayAvatar();
    void SetSide(int side);

    // World units the boss starts nearer the fighter for weapons of short reach.
    static float WeaponOffset(const std::string& weaponId);

    bool IsBoss1 = true;  // sound cues of the first boss (else the second's)
    std::string liveAvatar;
    std::string deadAvatar;
    Ref<Image> avatarImage;  // may be absent
    AnimationState* ani = nullptr;
    Ref<SkeletonAnimation> skeAni;
    std::vector<std::string> NormalAttacks;  // may include EndAttack
    std::string EndAttack;
    std::vector<std::string> Deads;
    std::vector<std::string> BeHits;  // only the first is used
    std::string Appear;
    std::string Standing;
    std::string AttackEvent;
    std::string AppearEvent;  // not used by the game
    std::string KillEvent;
    float Distance = 10;  // world units from the centre for SetSide
    int side = 0;
    Ref<Image> healthImage;
    Ref<Slider> healthSlider;
    int health = 0;
    int healthMax = 0;
    bool isDead = false;
    bool isAppeared = false;  // hits count from here on
    Ref<GameObject> healthBarGo;
    bool _isFirstTime = true;  // the next end of Appear is the entrance
    float LungeReach = 0;      // world units from the fighter an attack steps in to; 0 attacks where it stands

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnSkeletonComplete(const std::string& name);
    void OnSkeletonEvent(const std::string& name);
    void PlaySpecialAttackSound();
    void PlayIdleAfter();
    void LungeAt(const TrackEntry* attack, float stepTime);
    Routine DeadColor();

    bool subscribed_ = false;
};
