#pragma once
#include <string>

// The five skills a battle knows by their records' names, and what each does at an upgrade level
// in the battle's units, as the records' upgrade lines promise. A level below 1 reads as 1 and one
// beyond a skill's last step as that step.
enum class SkillKind { None, Shield, Magnet, Rage, Freeze, Thunder };

namespace SkillFigures {
inline constexpr float RageReach = 3;        // world units of reach a Rage adds
inline constexpr float ShieldThrow = 8;      // world units from the fighter a blocked enemy lands
inline constexpr float ShieldPush = 5;       // world units the others are pushed back (level 2 on)
inline constexpr float CooldownAfter = 4;    // seconds a timed skill's slot rests once it has ended
inline constexpr float InstantCooldown = 6;  // seconds an instant skill's slot rests after a press

// The kind a record's SkillName names; None for a name the battle has no effect for.
SkillKind KindOf(const std::string& skillName);
// Enemies one Shield stops: 1, 1, 2.
int ShieldBlocks(int level);
// From level 2 a block also pushes every other enemy back.
bool ShieldPushesOthers(int level);
// Coins pulled: the coins of this many waves (1, 2).
int MagnetWaves(int level);
float RageSeconds(int level);    // 10, 15, 20
float FreezeSeconds(int level);  // 3, 5
int ThunderPerSide(int level);   // enemies felled on each side: 1, 2, 3
// How long a slot refuses presses from the moment it was pressed (game seconds).
float Cooldown(SkillKind kind, int level);
}  // namespace SkillFigures
