#pragma once

class GameplayUI;
class SelectMapDialog;

// Adds the level select to the "GamePlay" scene being built: its own canvas above the HUD with the
// inactive panel "selectMapDialog" (five map pages of ten levels, "level1" … "level50", in a paged
// view with previous and next buttons, page dots and a back button to the menu). The pages are
// built when the panel is first shown.
SelectMapDialog* BuildLevelSelect(GameplayUI* ui);
