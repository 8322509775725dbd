#pragma once

// The buzzes a fight gives where the device can vibrate: a short tick for each blow of the
// fighter's that lands and a long one when the fighter falls. The player turns them off and on in
// the store (StoreKeys::Haptics, on until set).
namespace HapticCues {
constexpr int HitMs = 15;
constexpr int DeathMs = 180;

bool Enabled();
void SetEnabled(bool on);
void Hit();
void Death();
}  // namespace HapticCues
