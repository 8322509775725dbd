#pragma once

// Adds the battle's camera work, HUD and scenery to the "GamePlay" scene being built; called at
// the end of its builder, once the level flow's objects exist.
void BuildGameplayHud();

// Parts of it that the endless scene shares: the camera rig with its shakes and the slow motion's
// settings (on the scene's "Main Camera"), and the street's backdrop of the hour with its weather.
void BuildBattleCamera();
void BuildBattleScenery();
