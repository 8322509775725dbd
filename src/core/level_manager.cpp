/*
 * Clamps both level numbers on writing and again on reading, so a stored 73 reads as 50.
 */
#include "core/level_manager.h"

#include <algorithm>

#include "platform/app/pref_store.h"

namespace {
int InRange(int level) { return std::clamp(level, 1, LevelManager::MaxLevel); }
}  // namespace

int LevelManager::CurrentLevel() { return InRange(PrefStore::GetInt(CurrentLevelKey, 1)); }

void LevelManager::SetCurrentLevel(int level) {
    // Without this return InRange would turn 51 into 50 and unlock the last level.
    if (level > MaxLevel) return;
    PrefStore::SetInt(CurrentLevelKey, InRange(level));
}

int LevelManager::ChoiceLevel() { return InRange(PrefStore::GetInt(ChoiceLevelKey, 1)); }

void LevelManager::SetChoiceLevel(int level) { PrefStore::SetInt(ChoiceLevelKey, InRange(level)); }
