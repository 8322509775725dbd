#pragma once
#include <string>
#include <vector>

#include "core/value_wraper.h"

// The global persisted values, each under its own key in the JSON value form. They live for the whole
// process, and so do their OnChanged subscriber lists.
class GameInfo {
public:
    static ValueWraper<int> COIN;                      // the one coin balance
    static ValueWraper<int> MapLevel;                  // reserved
    static ValueWraper<bool> SoundOn;                  // sound-effects switch
    static ValueWraper<bool> MusicBgOn;                // music switch
    static ValueWraper<bool> IsRemoveBannerAds;        // true while the banner is shown (reads the other way)
    static ValueWraper<std::vector<std::string>> abc;  // reserved
    static ValueWraper<int> Dinamond;                  // reserved
    static ValueWraper<bool> IsNew;                    // battle entered from the menu, not reloaded
    static ValueWraper<int> SpinNumber;
    static ValueWraper<int> EndlessWave;          // wave reached in the current endless run
    static ValueWraper<bool> CanSpin;             // reserved
    static ValueWraper<int> AdsShowCount;         // interstitial pacing counter
    static ValueWraper<bool> UseFirstBackground;  // reserved
};
