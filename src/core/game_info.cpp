#include "core/game_info.h"

// Defined together, in this order, so they are created in the order the table lists them.
ValueWraper<int> GameInfo::COIN("COIN_KEY", 0);
ValueWraper<int> GameInfo::MapLevel("MAP_LEVEL_KEY", 1);
ValueWraper<bool> GameInfo::SoundOn("SOUND_KEY", true);
ValueWraper<bool> GameInfo::MusicBgOn("BG_SOUND_KEY", true);
ValueWraper<bool> GameInfo::IsRemoveBannerAds("BANNER_ADS_KEY", false);
// The default is "no list"; an empty list is the nearest C++ value.
ValueWraper<std::vector<std::string>> GameInfo::abc("abc", {});
ValueWraper<int> GameInfo::Dinamond("DINAMO_KEY", 100);
ValueWraper<bool> GameInfo::IsNew("IsNew", true);
ValueWraper<int> GameInfo::SpinNumber("SpinNumber", 0);
ValueWraper<int> GameInfo::EndlessWave("EndlessWave", 0);
ValueWraper<bool> GameInfo::CanSpin("CanSpin", false);
ValueWraper<int> GameInfo::AdsShowCount("AdsShowCount", 0);
ValueWraper<bool> GameInfo::UseFirstBackground("UseFirstBackground", false);
