#pragma once
#include "platform/object/behaviour.h"
#include "platform/object/object.h"
#include "prototypes/stick_animation_data.h"

namespace StickDuel {

// Hands the stick fighter its next strike from the fighter's data and counts the strikes made.
class ComboManager : public Behaviour {
public:
    static inline Ref<ComboManager> Instance;

    void SetData(const AnimationData& data);
    // A uniformly random strike of the data.
    StickAttackInfo GetAttackInfo() const;
    void UpdateAttack(const StickAttackInfo& info);

    float ResetComboTime = 1;  // seconds; not read
    AnimationData aniData;
    StickAttackInfo lastAttackInfo;
    float countTime = 0;  // not read
    int attackIndex = 0;  // strikes made

protected:
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace StickDuel
