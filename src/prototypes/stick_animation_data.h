#pragma once
#include <string>
#include <vector>

#include "platform/base/json.h"

// The stick duel's names live apart: the engine's skeleton data has an AnimationData of its own.
namespace StickDuel {

// How a strike lands, which decides the death the struck one plays.
enum class AttackType { Up = 0, Down = 1, Side = 2 };
// Where a strike is aimed; authored with each strike, not read.
enum class AttackPositionType { Up = 0, Down = 1, Side = 2 };

// One strike of the stick fighter: its animation and how it lands.
struct StickAttackInfo {
    std::string animationName;
    AttackType attackType = AttackType::Side;
    AttackPositionType attackPositionType = AttackPositionType::Side;  // not read
};

// One strike of a duel enemy.
struct EnemyAttackInfo {
    std::string animationName;
    AttackType attackType = AttackType::Side;
};

// The stick fighter's look and strikes, as authored in assets/Prototypes.
struct AnimationData {
    int ID = 0;  // not read
    std::string skinName;
    std::string Idle;  // animation name of the stance loop
    std::vector<StickAttackInfo> attackInfo;
};

// The type's name for error lines ("Up", "Down", "Side", or the number when it is none of them).
std::string AttackTypeName(AttackType type);

void from_json(const Json& j, AttackType& t);
void from_json(const Json& j, AttackPositionType& t);
void from_json(const Json& j, StickAttackInfo& a);
void from_json(const Json& j, EnemyAttackInfo& a);
void from_json(const Json& j, AnimationData& d);

}  // namespace StickDuel
