#pragma once
#include <cstdint>

#include "dev/reaction_skills.h"
#include "dev/reaction_taps.h"
#include "platform/base/math.h"
#include "platform/input/input.h"
#include "platform/object/behaviour.h"
#include "platform/object/object.h"

// A built-in player for demos and headless runs: once an enemy is within the fighter's reach (or a
// tutorial asks for a side) it taps that screen half after a short, slightly varying reaction time.
// In a boss duel it reads the arrows like a person, one after another with a varying pause, and
// now and then taps the wrong half, though never with the last heart at stake.
// With skills slotted it presses the Shield's key when an enemy is about to reach the fighter and
// the Freeze's when three or more are close, so a demo shows them.
// Taps go through the engine's pointer input, so the whole tap path is exercised. Once a level is
// won it presses the win dialog's next button (closing a windowed ad in front of it once watched),
// so level follows level. Kept across scene loads;
// switched by --autoplay and the driver's `autoplay on|off`. With a reaction time set (the
// driver's `reaction S`) it plays as a person with that reaction would: every tap, skill press and
// duel arrow comes exactly that long after what it answers, and no arrow is wrong, so seeded runs
// can measure what the game, and each skill, asks of a player.
class Autoplay : public Behaviour {
public:
    static constexpr float ReactionTime = 0.09f;    // seconds of real time before a tap
    static constexpr float ReactionSpread = 0.05f;  // up to this much longer, varying per tap
    // Seconds (real) the win dialog stays before next is pressed: past its entrance and its
    // interstitial check, so a due interstitial is shown first.
    static constexpr float NextDelay = 2.5f;
    static constexpr float ArrowDelay = 0.3f;         // seconds (real) before each duel arrow
    static constexpr float ArrowSpread = 0.25f;       // up to this much longer, varying per arrow
    static constexpr float ArrowErrorChance = 0.04f;  // per arrow, while a heart can be spared
    static constexpr float ShieldWarning = 0.25f;     // seconds before an enemy's contact: about to reach
    static constexpr float FreezeCloseness = 15;      // world units: an enemy this near is close
    static constexpr int FreezeCrowd = 3;             // close enemies that call for a Freeze
    static constexpr float SkillPause = 0.4f;         // seconds (real) after a skill press before the next

    static void SetOn(bool on);  // creates the player when first switched on
    // Plays with a fixed reaction time of `seconds` (real) and switches the player on; a negative
    // time goes back to its own quick, varying pace.
    static void SetReaction(float seconds);
    static float Reaction() { return fixedReaction_; }  // negative: its own pace
    static constexpr float MaxReaction = 10;            // seconds; a script asking for more is refused
    // The kept object; its Update must run before the scene's (so it is made at start-up).
    static void Create();

    // The side it would tap now (-1/+1), or 0 for none.
    static int WantedSide();
    // The slot (0 to 2) whose skill it would press now, or -1 for none.
    static int WantedSkill();

protected:
    void Update() override;
    void OnDestroy() override;

private:
    float NextReaction();
    // Presses next on an open win dialog when due; true while a win dialog is open.
    bool PressNext();
    void PressAt(Vector2 screen);
    float NextUnit();  // its own draw in [0, 1)
    // Enters the next arrow of a running duel panel when due; true while one runs.
    bool PlayDuel();
    // Presses the wanted skill's key when due; true when it pressed.
    bool UseSkill();
    void PressSkillKey(int slot);  // held for this frame, let go in the next
    static inline Ref<Autoplay> instance_;
    static inline bool on_ = false;
    static inline float fixedReaction_ = -1;  // seconds (real); negative: its own pace

    int wanted_ = 0;    // side waited on
    float waited_ = 0;  // seconds (real) it has been wanted
    float reaction_ = ReactionTime;
    float winOpen_ = 0;     // seconds (real) the win dialog has been open
    float adOpen_ = 0;      // real time since start when the ad over it opened; 0: none open
    bool pressed_ = false;  // a tap is held and is released next frame
    Vector2 pressedAt_{};
    Ref<Object> duelPanel_;  // the arrow panel last found
    float duelSearch_ = 0;   // seconds (real) until the next search for one
    int duelStep_ = -1;      // arrows of the running sequence entered when last seen
    float duelWaited_ = 0;   // seconds (real) spent on the current arrow
    float duelDelay_ = ArrowDelay;
    float skillPause_ = 0;             // seconds (real) until it may press a skill again
    KeyCode heldKey_ = KeyCode::None;  // a skill key held down, let go next frame
    ReactionTaps reactionTaps_;
    ReactionSkills reactionSkills_;
    float clock_ = 0;              // seconds (real) it has been on, the reaction-time player's clock
    uint32_t seed_ = 0x9E3779B9u;  // its own generator: it must not shift the game's draws
};
