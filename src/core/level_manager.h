#pragma once
#include "core/store_keys.h"

// The unlocked level and the level being played, stored as plain integers (not the JSON value form).
class LevelManager {
public:
    static constexpr int MaxLevel = 50;  // the adventure's last level
    static constexpr const char* CurrentLevelKey = StoreKeys::CurrentLevel;
    static constexpr const char* ChoiceLevelKey = StoreKeys::ChoiceLevel;

    // The highest level unlocked, 1 on a fresh install.
    static int CurrentLevel();
    // A level above MaxLevel is ignored (the unlocked level stays at 50 after the last win);
    // there is no lower bound.
    static void SetCurrentLevel(int level);

    // The level being played, 1 on a fresh install; a multiple of 10 is a boss level.
    static int ChoiceLevel();
    // Clamped to at most MaxLevel; no lower bound.
    static void SetChoiceLevel(int level);
};
