#include "core/game_info.h"
#include "core/store_keys.h"

// Defined together, in this order, so they are created in the order the table lists them.
ValueWraper<int> GameInfo::COIN(StoreKeys::Coin, 0);
ValueWraper<int> GameInfo::MapLevel(StoreKeys::MapLevel, 1);
ValueWraper<bool> GameInfo::SoundOn(StoreKeys::SoundOn, true);
ValueWraper<bool> GameInfo::MusicBgOn(StoreKeys::MusicBgOn, true);
ValueWraper<bool> GameInfo::IsRemoveBannerAds(StoreKeys::IsRemoveBannerAds, false);
// The default is "no list"; an empty list is the nearest C++ value.
ValueWraper<std::vector<std::string>> GameInfo::abc(StoreKeys::Abc, {});
ValueWraper<int> GameInfo::Dinamond(StoreKeys::Dinamond, 100);
ValueWraper<bool> GameInfo::IsNew(StoreKeys::IsNew, true);
ValueWraper<int> GameInfo::SpinNumber(StoreKeys::SpinNumber, 0);
ValueWraper<int> GameInfo::EndlessWave(StoreKeys::EndlessWave, 0);
ValueWraper<bool> GameInfo::CanSpin(StoreKeys::CanSpin, false);
ValueWraper<int> GameInfo::AdsShowCount(StoreKeys::AdsShowCount, 0);
ValueWraper<bool> GameInfo::UseFirstBackground(StoreKeys::UseFirstBackground, false);
