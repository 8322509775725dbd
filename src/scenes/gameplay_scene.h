#pragma once

class SkeletonAnimation;

// How much larger than their skeletons the battle's characters are drawn (drawings and bone lengths
// only: positions, reaches and speeds stay in the skeleton's units), and the rim that sets them off
// from either street.
constexpr float CharacterDrawScale = 1.8f;
constexpr float CharacterRimWidth = 0.09f;  // world units
class Transform;

// The street fighter of the "GamePlay" scene with its shadow, weapon trail, strike marker and hip
// marker, at the street's ground line; the endless scene fights with the same one.
SkeletonAnimation* BuildBattleFighter(Transform* parent);

// The street's main camera: orthographic size 19 over the ground line, following the fighter.
void BuildStreetCamera();
