#pragma once
#include "core/store_keys.h"

// The unlocked level and the level being played, stored as plain integers (not the JSON value form).
class LevelManager {
public:
    static constexpr int MaxLevel = 50;  // the adventure's last level
    static constexpr const char* CurrentLevelKey = StoreKeys::CurrentLevel;
    static constexpr const char* ChoiceLevelKey = StoreKeys::ChoiceLevel;

    // The highest level unlocked, 1 on a fresh install. A stored number outside 1 to MaxLevel
    // (an edited or damaged save) reads as the nearest level, so level 1 is always open.
    static int CurrentLevel();
    // A level above MaxLevel is ignored (the unlocked level stays at 50 after the last win); one
    // below 1 is stored as 1.
    static void SetCurrentLevel(int level);

    // The level being played, 1 on a fresh install; a multiple of 10 is a boss level. Read within
    // 1 to MaxLevel like CurrentLevel.
    static int ChoiceLevel();
    // Clamped to 1 to MaxLevel.
    static void SetChoiceLevel(int level);
};
