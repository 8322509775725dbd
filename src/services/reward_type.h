#pragma once

namespace Qarvel::ADS {

// What a rewarded video shown through AdsManager pays for.
enum class RewardType { ForCoin = 0, ForX2 = 1 };

}  // namespace Qarvel::ADS
