#pragma once
#include "platform/base/math.h"

// The palette shared by every drawing, so the whole game reads as one set.
namespace ArtPalette {
inline constexpr Color Ink = Color::Hex(0x1E2230);
inline constexpr Color Paper = Color::Hex(0xFDF6E3);
inline constexpr Color White = Color::Hex(0xFFFFFF);
inline constexpr Color Gold = Color::Hex(0xFFC83D);
inline constexpr Color GoldDark = Color::Hex(0xD99A1E);
inline constexpr Color Red = Color::Hex(0xE63946);
inline constexpr Color Green = Color::Hex(0x43AA8B);
inline constexpr Color Blue = Color::Hex(0x3A86FF);
inline constexpr Color Skin = Color::Hex(0xF1C27D);
inline constexpr Color Steel = Color::Hex(0xD5DEE8);
inline constexpr Color SteelDark = Color::Hex(0x8D99AE);
inline constexpr Color Wood = Color::Hex(0x8B5A2B);
// A colour darkened (k < 1) or lightened towards white (k > 1).
inline Color Shade(Color c, float k) {
    if (k <= 1) return {c.r * k, c.g * k, c.b * k, c.a};
    float t = k - 1;
    return {c.r + (1 - c.r) * t, c.g + (1 - c.g) * t, c.b + (1 - c.b) * t, c.a};
}
inline Color Alpha(Color c, float a) { return {c.r, c.g, c.b, a}; }
}  // namespace ArtPalette
