/*
 * Reads and writes both level numbers directly through PrefStore, keeping no copy in memory.
 */
#include "core/level_manager.h"

#include <algorithm>

#include "platform/app/pref_store.h"

int LevelManager::CurrentLevel() { return PrefStore::GetInt(CurrentLevelKey, 1); }

void LevelManager::SetCurrentLevel(int level) {
    // SetCurrentLevel(51) leaves the stored level untouched, while SetChoiceLevel(51) stores 50.
    if (level > MaxLevel) return;
    PrefStore::SetInt(CurrentLevelKey, level);
}

int LevelManager::ChoiceLevel() { return PrefStore::GetInt(ChoiceLevelKey, 1); }

void LevelManager::SetChoiceLevel(int level) { PrefStore::SetInt(ChoiceLevelKey, std::min(level, MaxLevel)); }
