#pragma once
#include <algorithm>

#include "platform/app/screen.h"
#include "platform/base/math.h"

// The UI canvas: laid out against a 1920x1080 reference and scaled so the whole reference area fits
// the screen; the other axis gets the extra room (a 21:9 screen has a wider canvas, a 4:3 one a
// taller canvas), so widgets anchored to an edge stay on that edge. Canvas units, origin bottom left.
namespace CanvasMetrics {
inline constexpr float ReferenceWidth = 1920;
inline constexpr float ReferenceHeight = 1080;
// Screen pixels per canvas unit.
inline float ScaleFactor() { return std::min(Screen::width() / ReferenceWidth, Screen::height() / ReferenceHeight); }
inline Vector2 Size() { return {Screen::width() / ScaleFactor(), Screen::height() / ScaleFactor()}; }
inline Vector2 ToScreen(Vector2 canvas) { return canvas * ScaleFactor(); }
inline Vector2 FromScreen(Vector2 screen) { return screen / ScaleFactor(); }
}  // namespace CanvasMetrics
