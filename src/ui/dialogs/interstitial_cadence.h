#pragma once

// The result dialogs' shared interstitial counter ("CountForAds"): a dialog that finds it at
// `showAt` asks for an interstitial and starts the count again; otherwise it counts one opening
// more. Wins and losses advance the same counter, each with its own `showAt`.
void AdvanceInterstitialCadence(int showAt);
