#pragma once
#include "battle/battle_street.h"

class SkeletonAnimation;

// How much larger than their skeletons the battle's characters are drawn, and the rim that sets
// them off from either street.
using BattleStreet::CharacterDrawScale;
constexpr float CharacterRimWidth = 0.09f;  // world units
class Transform;

// The street fighter of the "GamePlay" scene with its shadow, weapon trail, strike marker and hip
// marker, at the street's ground line; the endless scene fights with the same one.
SkeletonAnimation* BuildBattleFighter(Transform* parent);

// The street's main camera: orthographic size 19 over the ground line, following the fighter.
void BuildStreetCamera();
