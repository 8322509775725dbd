/*
 * Picks random animations and strikes from an enemy's lists, choosing the death list by the
 * direction of the killing strike.
 */
#include "prototypes/enemy_animation_data.h"

#include "core/random_util.h"
#include "platform/base/log.h"

namespace StickDuel {

EnemyAttackInfo EnemyAnimationData::GetAttackInfo() const { return RandomUtil::GetARandomFromList(AttackAniInfos); }

std::string EnemyAnimationData::GetRandomAniamtion(const std::vector<std::string>& list) {
    return RandomUtil::GetARandomFromList(list);
}

std::string EnemyAnimationData::GetDeadAnimation(const StickAttackInfo& info) const {
    switch (info.attackType) {
        case AttackType::Up:
            return GetRandomAniamtion(DeadUpAnis);
        case AttackType::Down:
            return GetRandomAniamtion(DeadDownAnis);
        case AttackType::Side:
            return GetRandomAniamtion(DeadSideAnis);
    }
    // Reached only when attackType matches none of the cases; the caller then gets an empty name
    // and must cope with it.
    Log::Error("Not found attack with type: " + AttackTypeName(info.attackType));
    return "";
}

}  // namespace StickDuel
