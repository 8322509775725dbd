#pragma once
#include <array>
#include <string>
#include <vector>

#include "battle/skill_figures.h"
#include "platform/base/math.h"
#include "platform/object/behaviour.h"
#include "platform/object/event.h"
#include "platform/object/object.h"

class EnemyBase;
struct SkillInfo;

// The skills slotted for this street fight, read from the store when the battle scene starts (so
// a slot changed in the shop is the slot of the next battle): presses from the HUD's slot keys and
// the keys 1 to 3, the stock each press spends (stored at once, never given back by a revive), the
// slots' rests, and the effects while they run. Duels offer no slots.
class BattleSkills : public Behaviour {
public:
    static inline Ref<BattleSkills> Instance;
    static constexpr int SlotCount = 3;

    // One slot as this battle holds it.
    struct Slot {
        const SkillInfo* skill = nullptr;  // nullptr: the slot is empty (or names no skill with an effect)
        SkillKind kind = SkillKind::None;
        int level = 1;             // the skill's upgrade level, read with the slot
        float cooldownLeft = 0;    // game seconds until the slot takes presses again
        float cooldownLength = 0;  // game seconds of the whole rest
    };

    Event<int> OnRefused;  // a press on a filled slot that did nothing (no stock, resting), with the slot
    Event<int> OnTaken;    // a press that took effect, with the slot

    // Reads the three slots and the skills' levels from the store.
    void ReadSlots();
    // Presses slot `index` (0 to 2): spends a stock and starts the effect, or refuses. An empty slot,
    // or a moment without a fight to use it in, takes nothing and answers nothing.
    bool Press(int index);
    // A press would be taken now.
    bool CanPress(int index) const;
    // The fight offers its slots now: a street fight, not a duel nor the level select.
    bool Offered() const;
    const Slot& GetSlot(int index) const { return slots_[static_cast<size_t>(ClampSlot(index))]; }
    int Stock(int index) const;
    // The share (0..1) of the slot's rest still to run, or 1 while a raised Shield holds it.
    float RestShare(int index) const;

    // The Shield's answer to `attacker` reaching the fighter: true when a raised Shield stopped it
    // (the attacker is thrown back, and from level 2 every other enemy is pushed back).
    bool TryBlock(EnemyBase& attacker);

    int shieldCharges = 0;               // blows the raised Shield still stops
    bool shieldPushes = false;           // a block also pushes the others back
    float rageLeft = 0;                  // game seconds of the running Rage
    float freezeLeft = 0;                // game seconds of the running Freeze
    std::vector<Vector3> thunderStruck;  // where the last Thunder's bolts came down (its pictures)

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    static int ClampSlot(int index) { return index < 0 ? 0 : index >= SlotCount ? SlotCount - 1 : index; }
    // The fighter stands and fights: presses have something to act on.
    bool Fighting() const;
    bool Busy(const Slot& s) const;  // the slot's effect still holds it
    void Apply(const Slot& s);
    void StartFreeze(float seconds);
    void EndFreeze();
    void EndRage();
    // Thunder picks the nearest `perSide` enemies of each side, then fells them.
    void ChooseThunder(int perSide);
    void Thunder();
    void Magnet(int waves);
    static void Cue(const std::string& clip);

    std::array<Slot, SlotCount> slots_{};
    std::vector<Ref<EnemyBase>> thunderTargets_;
    bool read_ = false;
};
