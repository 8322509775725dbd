/*
 * Gathers the animation names set on the boss and the player and looks each up in that figure's
 * loaded skeleton. The boss is checked first, then the player, then the panel's settings, and the
 * first fault found is returned. An empty string means no fault at both levels.
 */
#include "boss/duel_fault.h"

#include <vector>

#include "boss/boss_controller.h"
#include "boss/boss_player.h"
#include "boss/wave_ui.h"
#include "platform/animation/skeleton.h"
#include "platform/animation/skeleton_animation.h"
#include "platform/animation/skeleton_data.h"

namespace {
// The first fault of one figure: no skeleton, or a named animation its skeleton does not have.
std::string FigureFault(const char* who, SkeletonAnimation* ske, const std::vector<std::string>& animations) {
    if (!ske) return std::string(who) + " has no skeleton";
    // Must precede the loop below, which dereferences skeleton().
    if (!ske->state() || !ske->skeleton())
        return std::string(who) + "'s skeleton \"" + ske->skeletonDataName + "\" did not load";
    // An empty name counts as an animation left unset, not as a fault.
    for (const std::string& name : animations)
        if (!name.empty() && !ske->skeleton()->data().FindAnimation(name))
            return std::string(who) + "'s skeleton \"" + ske->skeletonDataName + "\" has no animation \"" + name + "\"";
    return "";
}

template <class List>
void Append(std::vector<std::string>& to, const List& list) {
    to.insert(to.end(), list.begin(), list.end());
}
}  // namespace

std::string DuelFault(BossController* boss, BossPlayer* player, const WaveUI* panel) {
    if (!boss) return "there is no boss";
    std::vector<std::string> bossNeeds{boss->Appear, boss->Standing, boss->EndAttack};
    Append(bossNeeds, boss->NormalAttacks);
    Append(bossNeeds, boss->Deads);
    // Of the boss's hit reactions only the first is required, while the player needs all of its
    // own. The empty check is needed because front() on an empty vector is undefined.
    if (!boss->BeHits.empty()) bossNeeds.push_back(boss->BeHits.front());
    if (std::string fault = FigureFault("the boss", boss->GetComponent<SkeletonAnimation>(), bossNeeds); !fault.empty())
        return fault;
    // A missing player or panel only skips its own checks; a missing boss is a fault.
    if (player) {
        std::vector<std::string> playerNeeds{player->Idle};
        Append(playerNeeds, player->Attacks);
        Append(playerNeeds, player->BeHits);
        Append(playerNeeds, player->DeadAnis);
        if (std::string fault = FigureFault("the fighter", player->GetComponent<SkeletonAnimation>(), playerNeeds);
            !fault.empty())
            return fault;
    }
    if (panel && !panel->settingsFault.empty()) return panel->settingsFault;
    return "";
}
