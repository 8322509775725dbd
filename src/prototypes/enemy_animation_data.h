#pragma once
#include <string>
#include <vector>

#include "platform/object/behaviour.h"
#include "prototypes/stick_animation_data.h"

namespace StickDuel {

// A duel enemy's animations: its run, its deaths by the type of the strike that kills it and its
// strikes.
class EnemyAnimationData : public Behaviour {
public:
    // A uniformly random strike.
    EnemyAttackInfo GetAttackInfo() const;
    // A random death for the strike's type; an unknown type logs an error and gives "".
    std::string GetDeadAnimation(const StickAttackInfo& info) const;
    static std::string GetRandomAniamtion(const std::vector<std::string>& list);

    std::string AniRunName;  // the run loop
    std::vector<std::string> DeadDownAnis;
    std::vector<std::string> DeadUpAnis;
    std::vector<std::string> DeadSideAnis;
    std::vector<EnemyAttackInfo> AttackAniInfos;
};

}  // namespace StickDuel
