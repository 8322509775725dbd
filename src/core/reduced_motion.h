#pragma once

// The player's choice of calmer pictures (StoreKeys::ReducedMotion, off until set): the fight keeps
// its rules and its timing, slow motion included, but the camera neither shakes nor zooms and a
// struck enemy does not flash. Nothing it changes tells one enemy kind from another: their shapes do.
namespace ReducedMotion {
bool On();
void Set(bool on);
}  // namespace ReducedMotion
