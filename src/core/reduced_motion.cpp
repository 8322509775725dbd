/*
 * Stores the choice as 1 or 0 and reads any nonzero number as on.
 */
#include "core/reduced_motion.h"

#include "core/store_keys.h"
#include "platform/app/pref_store.h"

namespace ReducedMotion {
bool On() { return PrefStore::GetInt(StoreKeys::ReducedMotion, 0) != 0; }
void Set(bool on) { PrefStore::SetInt(StoreKeys::ReducedMotion, on ? 1 : 0); }
}  // namespace ReducedMotion
