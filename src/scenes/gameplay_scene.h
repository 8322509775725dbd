#pragma once

class SkeletonAnimation;
class Transform;

// The street fighter of the "GamePlay" scene with its shadow, weapon trail, strike marker and hip
// marker, at the street's ground line; the endless scene fights with the same one.
SkeletonAnimation* BuildBattleFighter(Transform* parent);

// The street's main camera: orthographic size 19 over the ground line, following the fighter.
void BuildStreetCamera();
