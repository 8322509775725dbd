#pragma once

// What a dialog's ranking key does: the click cue, then the game's leaderboards.
void OpenLeaderboards();
