/*
 * Decides from stored integers whether an achievement is claimed or can be claimed; a mark other
 * than 1 counts as unclaimed.
 */
#include "meta/achievement.h"

#include "core/store_keys.h"
#include "platform/app/pref_store.h"

namespace AchievementRules {
std::string ClaimedKey(int id) { return StoreKeys::AchievementClaimedPrefix + std::to_string(id); }
bool IsClaimed(int id) { return PrefStore::GetInt(ClaimedKey(id)) == 1; }
bool IsClaimable(int id, const Achievement& a) { return !IsClaimed(id) && PrefStore::GetInt(a.key) >= a.totalProgress; }
}  // namespace AchievementRules
