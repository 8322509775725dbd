#pragma once
#include <vector>

#include "meta/achievement.h"

class AchievemenManager;
class DailyEvent;
class DailyReward;
class GameObject;
class RectTransform;
class RewardUIController;

// The main menu's reward widgets, each group built under a parent the host gives, so any menu can
// carry them. The groups only need a parent object and, for the full-screen pieces (the reward
// pop-up and the achievements panel), the menu's canvas; they assume nothing else of the scene.
namespace MenuRewards {
// The reward pop-up "rewardUI" (with "closeButton") over its dark background "rewardUIBG", both
// inactive, stretched over `canvas`. The groups below need it first; BringToFront then puts it above
// whatever was built on the canvas since (Build does both).
struct RewardPopup {
    GameObject* rewardUI = nullptr;
    GameObject* rewardUIBG = nullptr;
    RewardUIController* controller = nullptr;
};
RewardPopup BuildRewardPopup(RectTransform* canvas);
void BringToFront(const RewardPopup& popup);

// The gift button group, an object named "DailyReward" under `parent`: "timerButton" with the gift,
// the "_progress" fill and the "timeLabel". Binds the pop-up's closeButton to its HideRewardUI.
DailyReward* BuildDailyReward(RectTransform* parent, const RewardPopup& popup);

// The free-coins group, an object named "DailyEvent" under `parent`: "timerButton", "timeLabel" and
// the allowance "CountNumAds".
DailyEvent* BuildDailyEvent(RectTransform* parent, const RewardPopup& popup);

// The achievements button with its badge ("AchievemenManager" under `parent`: "achievementsButton",
// "RedCircle", "Text_Achi") and the panel "panel_Achi" over `canvas` (inactive; "btn_Back" closes it,
// rows "Achievement<id>" with "btn_Money"). `startScreen` and `title` are the menu's start screen and
// title, shown again when the panel closes (the title is hidden while it is open); either may be null.
AchievemenManager* BuildAchievements(RectTransform* parent, RectTransform* canvas, GameObject* startScreen,
                                     GameObject* title);

// Every group at once: the gift, the free coins and the achievements button in a column at the left
// edge of `parent`, the panel and the pop-up over `canvas` (the pop-up last, so it is on top).
struct Widgets {
    DailyReward* dailyReward = nullptr;
    DailyEvent* dailyEvent = nullptr;
    AchievemenManager* achievements = nullptr;
    RewardPopup popup;
};
Widgets Build(RectTransform* parent, RectTransform* canvas, GameObject* startScreen, GameObject* title);

// The authored achievement list: at least one target on each lifetime counter.
std::vector<Achievement> AuthoredAchievements();
}  // namespace MenuRewards
