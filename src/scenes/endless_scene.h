#pragma once

class EndlessDialog;
class RectTransform;

// The endless result dialog on `canvas` (inactive until shown): the wave reached and the best wave,
// the payment, the revive and x2 video keys, replay, home, shop and leaderboard. Every scene that
// can end an endless run builds it; the caller names the HUD panels it hides (MainPanel…).
EndlessDialog* BuildEndlessResult(RectTransform* canvas);
