#pragma once

// Every key the game keeps in the PrefStore, in one place so that two files can never spell one
// key two ways. The strings are the saved games' format: a changed string loses every player's
// progress under it, so they are never edited, only added to. Keys ending in "_" (and "Achi",
// "SkillSlotKey") are prefixes, completed by a record's ID, a skill's name or an index.
namespace StoreKeys {

// Progress through the adventure: the first battle, the level reached and picked, wins and stars.
// A star list holds every level won with that many stars, each followed by "_".
inline constexpr const char* FirstTime = "FIRSTTIME";  // 0 until the first battle has begun
inline constexpr const char* CurrentLevel = "LevelManager_CurrentLevel";
inline constexpr const char* ChoiceLevel = "LevelManager_ChoiceLevel";
inline constexpr const char* WinCount = "Wincount";
inline constexpr const char* ThreeStarsLevels = "ThreeStarsLevels";
inline constexpr const char* TwoStarsLevels = "TwoStarsLevels";
inline constexpr const char* OneStarsLevels = "OneStarsLevels";

// The street fight: slow motion on hits, the kill count, and the enemy kinds whose tutorial is done
// (their tags, run together).
inline constexpr const char* IsSlow = "isSlow";
inline constexpr const char* KillEnemies = "KillEnemies";
inline constexpr const char* TutorialMode = "TutorialMode";

// The endless mode: the best wave ever reached, the runs started, and when the menu's lock on the
// mode was last seen.
inline constexpr const char* WaveEndless = "WaveEndless";
inline constexpr const char* EndlessWa = "EndlessWa";
inline constexpr const char* LockEndlessMode = "LockEndlessMode";

// Ads and their counters: the result dialogs' interstitial cadence, doubled rewards taken, the
// free-coin video allowance and the plays that pace the menu's interstitials.
inline constexpr const char* CountForAds = "CountForAds";
inline constexpr const char* DoubleCoins = "DoubleCoins";
inline constexpr const char* FreeAdsNumber = "FreeAdsNumber";
inline constexpr const char* PlayTimes = "PlayTimes";

// The daily gift: the claim's time of day and its day numbers (the old form and the calendar
// date), the gifts opened, and a reward owed while its pop-up was interrupted.
inline constexpr const char* Timer = "_timer";
inline constexpr const char* Date = "_date";
inline constexpr const char* CalendarDate = "_calendarDate";
inline constexpr const char* MisteryBox = "MisteryBox";
inline constexpr const char* PendingReward = "_pendingReward";

// The coins a result dialog's count-up still owes (paid at the next start if it never finished).
inline constexpr const char* CountUpOwed = "_countUpOwed";

// Achievements: "Achi<id>" holds 1 once achievement id is claimed.
inline constexpr const char* AchievementClaimedPrefix = "Achi";

// The shop: what the fighter has on, each record's lock ("Weapon_<ID>", "SKIN_<ID>"), each
// skill's level and count ("Current_Level_<SkillName>", "Current_Number_<SkillName>") and the skill
// in each slot ("SkillSlotKey<index>").
inline constexpr const char* CurrentWeapon = "Current_Weapon";
inline constexpr const char* CurrentSkins = "Current_Skins";
inline constexpr const char* WeaponLockPrefix = "Weapon_";
inline constexpr const char* SkinLockPrefix = "SKIN_";
inline constexpr const char* SkillLevelPrefix = "Current_Level_";
inline constexpr const char* SkillNumberPrefix = "Current_Number_";
inline constexpr const char* SkillSlotPrefix = "SkillSlotKey";

// Whether the fight vibrates the device on hits and on the fighter's fall (1, the default) or not (0).
inline constexpr const char* Haptics = "Haptics";
// Calmer pictures: 1 turns off the camera's shakes and zooms and the hit flash (0, the default, keeps them).
inline constexpr const char* ReducedMotion = "ReducedMotion";
// How large the texts are drawn, in percent of their size: 100 (the default), 125 or 150.
inline constexpr const char* TextSize = "TextSize";
// The keys of the left and right strikes, by their driver names ("left", "a"); the arrow keys
// while unset.
inline constexpr const char* StrikeKeyLeft = "StrikeKeyLeft";
inline constexpr const char* StrikeKeyRight = "StrikeKeyRight";

// The GameInfo values, each a ValueWraper record ({"value": …}).
inline constexpr const char* Coin = "COIN_KEY";
inline constexpr const char* MapLevel = "MAP_LEVEL_KEY";
inline constexpr const char* SoundOn = "SOUND_KEY";
inline constexpr const char* MusicBgOn = "BG_SOUND_KEY";
inline constexpr const char* IsRemoveBannerAds = "BANNER_ADS_KEY";
inline constexpr const char* Abc = "abc";
inline constexpr const char* Dinamond = "DINAMO_KEY";
inline constexpr const char* IsNew = "IsNew";
inline constexpr const char* SpinNumber = "SpinNumber";
inline constexpr const char* EndlessWave = "EndlessWave";
inline constexpr const char* CanSpin = "CanSpin";
inline constexpr const char* AdsShowCount = "AdsShowCount";
inline constexpr const char* UseFirstBackground = "UseFirstBackground";

}  // namespace StoreKeys
