/*
 * Maps skill names to kinds and works out each skill's strength from its level through one shared
 * clamp. The cooldowns of timed skills are built on the same durations, so a longer effect also
 * lengthens the slot's rest.
 */
#include "battle/skill_figures.h"

#include <algorithm>

namespace {
int Step(int level, int steps) { return std::clamp(level, 1, steps); }
}  // namespace

namespace SkillFigures {
SkillKind KindOf(const std::string& n) {
    if (n == "Shield") return SkillKind::Shield;
    if (n == "Magnet") return SkillKind::Magnet;
    if (n == "Rage") return SkillKind::Rage;
    if (n == "Freeze") return SkillKind::Freeze;
    if (n == "Thunder") return SkillKind::Thunder;
    return SkillKind::None;
}

int ShieldBlocks(int level) { return Step(level, 3) == 3 ? 2 : 1; }
bool ShieldPushesOthers(int level) { return Step(level, 3) >= 2; }
int MagnetWaves(int level) { return Step(level, 2); }
// Level 1 gives 5 + 5 * 1 = 10 seconds; level 7 is clamped to 3 and gives 20.
float RageSeconds(int level) { return 5.0f + 5.0f * static_cast<float>(Step(level, 3)); }
float FreezeSeconds(int level) { return Step(level, 2) == 1 ? 3.0f : 5.0f; }
int ThunderPerSide(int level) { return Step(level, 3); }

// The time counts from the press, so a timed skill's own duration is part of it: Freeze at level 2
// gives 5 + 4 = 9 seconds. Shield, Magnet and Thunder take the default and ignore the level.
float Cooldown(SkillKind kind, int level) {
    switch (kind) {
        case SkillKind::Rage:
            return RageSeconds(level) + CooldownAfter;
        case SkillKind::Freeze:
            return FreezeSeconds(level) + CooldownAfter;
        case SkillKind::None:
            return 0;
        default:
            return InstantCooldown;
    }
}
}  // namespace SkillFigures
