#pragma once

// Intent carried from one scene to the next: which scene the loading curtain loads, whether the
// battle is paused, and which rewarded-video reward is pending. Memory only, all false in every new
// process; the scene or handler that acts on a flag clears it.
class LogicM {
public:
    // Scene the curtain loads once it covers the screen, tested in this order.
    static inline bool isLoadingAdventure = false;
    static inline bool isLoadingEndless = false;  // also picks the endless revive callback
    static inline bool isLoadingUpgrade = false;
    static inline bool isLoadingUpgradeMain = false;
    static inline bool isLoadingHome = false;
    static inline bool isLoadingHomeShop = false;

    static inline bool isPaused = false;  // no slow motion starts while set

    // Reward paid when a rewarded video is watched to the end, tested in this order.
    static inline bool isDoubleCoinsWin = false;
    static inline bool isDoubleCoinsLose = false;
    static inline bool isDoubleCoinsEndless = false;
    static inline bool isFreeCoins = false;
    static inline bool isRevive = false;
    static inline bool isRewardCoins = false;

    // Every scene the curtain leads to clears these on arrival, so no stale flag picks a later load
    // or a revive callback.
    static void ClearLoadingFlags() {
        isLoadingAdventure = isLoadingEndless = isLoadingUpgrade = false;
        isLoadingUpgradeMain = isLoadingHome = isLoadingHomeShop = false;
    }

    // Back to the process-start state (tests).
    static void Reset() {
        isLoadingAdventure = isLoadingEndless = isLoadingUpgrade = false;
        isLoadingUpgradeMain = isLoadingHome = isLoadingHomeShop = false;
        isPaused = false;
        isDoubleCoinsWin = isDoubleCoinsLose = isDoubleCoinsEndless = false;
        isFreeCoins = isRevive = isRewardCoins = false;
    }
};
