#pragma once
#include "platform/base/math.h"

// Where things stand in the street drawings: a 16:9 box with x and y from -0.5 to 0.5 of its width
// and height. The lamps stand on the pavement's back edge, the line the fighters' feet are on, and
// away from the middle where the fighter fights; the moon and the sun hang low in the middle of the
// sky, clear of the top bar's panels at every screen shape.
namespace StreetLayout {
inline constexpr float Curb = -0.2f;               // top of the pavement, where fighters stand
inline constexpr float LampX[] = {-0.25f, 0.25f};  // one lamp every half street, so the tiles repeat them
inline constexpr float LampHeight = 0.3f;
// The battle draws its lamps on their own (so it can keep them clear of the fighter): each lamp's
// drawing spans this box around the foot of its post, in the street box's fractions.
inline constexpr Vector2 LampBoxMin{-0.08f, Curb - 0.1f};
inline constexpr Vector2 LampBoxMax{0.14f, Curb + 0.32f};
inline constexpr Vector2 Moon{0.1f, 0.22f};
inline constexpr float MoonRadius = 0.045f;  // of the box height; its glow reaches 1.7 times as far
inline constexpr Vector2 Sun{-0.12f, 0.21f};
inline constexpr float SunRadius = 0.042f;  // the disc; its glow reaches 1.5 times as far
}  // namespace StreetLayout
