#pragma once

// Drawings the engine's tests add to the art library (test_drawings.cpp), so drawing tests have
// shapes to draw without the game's art.
namespace TestDrawings {
constexpr const char* Coin = "test_coin";          // a few round shapes in the unit box
constexpr const char* Backdrop = "test_backdrop";  // opaque, fills its box: sky, stripes, a moon
constexpr const char* Figure = "test_figure";      // a standing figure of outlined limbs
constexpr const char* Shadow = "test_shadow";      // a soft dark ellipse
constexpr const char* Haze = "test_haze";          // translucent bands across the box
}  // namespace TestDrawings
