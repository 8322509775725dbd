/*
 * Keeps a shared Instance, picks random strikes from the data it was given and records the last
 * one made.
 */
#include "prototypes/combo_manager.h"

#include "core/random_util.h"

namespace StickDuel {

void ComboManager::Awake() { Instance = this; }

void ComboManager::OnDestroy() {
    // Only the current Instance clears the reference, so destroying an older manager leaves its
    // replacement in place.
    if (Instance.get() == this) Instance = nullptr;
}

void ComboManager::SetData(const AnimationData& data) { aniData = data; }

StickAttackInfo ComboManager::GetAttackInfo() const { return RandomUtil::GetARandomFromList(aniData.attackInfo); }

void ComboManager::UpdateAttack(const StickAttackInfo& info) {
    lastAttackInfo = info;
    ++attackIndex;
}

}  // namespace StickDuel
