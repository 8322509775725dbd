#pragma once

// Adds the battle's camera work, HUD and scenery to the "GamePlay" scene being built; called at
// the end of its builder, once the level flow's objects exist.
void BuildGameplayHud();
