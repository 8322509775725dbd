#pragma once

// The player's one sign that progress is not reaching the disk: while the store's last save failed,
// a small line sits in the screen's bottom right corner (clear of the HUD's buttons), on a canvas
// above the game's that lives across scene loads; it goes when a save succeeds again. The game
// loop follows the store once per frame.
class SaveNotice {
public:
    static constexpr const char* Message = "progress not saved";
    static void Follow(bool lastSaveFailed);
    static bool Shown();
};
