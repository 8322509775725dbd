#pragma once

// Adds the battle's result and pause dialogs, the coin count-up and the top bar's drop-in to the
// "GamePlay" scene being built; called after the HUD exists, since the dialogs hide parts of it.
void BuildGameplayDialogs();
