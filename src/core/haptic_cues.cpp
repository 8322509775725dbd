/*
 * Keeps the vibration switch in the store and reads it again before each pulse, so a change
 * applies from the next blow.
 */
#include "core/haptic_cues.h"

#include "core/store_keys.h"
#include "platform/app/pref_store.h"
#include "platform/services/haptics.h"

namespace HapticCues {
bool Enabled() { return PrefStore::GetInt(StoreKeys::Haptics, 1) != 0; }
void SetEnabled(bool on) { PrefStore::SetInt(StoreKeys::Haptics, on ? 1 : 0); }
void Hit() {
    if (Enabled()) Haptics::Pulse(HitMs);
}
void Death() {
    if (Enabled()) Haptics::Pulse(DeathMs);
}
}  // namespace HapticCues
