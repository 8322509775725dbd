#pragma once

// The battle street's layout in world units, shared by everything that stands or looks at it: the
// adventure's and the endless mode's fights, the boss duels' framing and the scenes that build them.
namespace BattleStreet {
inline constexpr float GroundY = -5.15f;       // world y of the fighters' and the enemies' feet
inline constexpr float CameraHalfHeight = 19;  // the camera's orthographic size at rest, world units
// How much larger than their skeletons the battle's characters are drawn (drawings and bone lengths
// only: positions, reaches and speeds stay in the skeleton's units).
inline constexpr float CharacterDrawScale = 1.8f;
}  // namespace BattleStreet
