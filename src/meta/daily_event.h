#pragma once
#include <string>

#include "meta/time_span.h"
#include "platform/object/behaviour.h"
#include "platform/object/object.h"
#include "platform/time/routine.h"

class Animator;
class Button;
class GameObject;
class Text;

// The free-coins button beside the daily gift: while it reads "ACTIVE" a tap plays a rewarded video,
// and a video watched to the end pays a few coins through the reward pop-up. It is open inside a
// daily window of network time, while the free-video allowance lasts and a video is ready. Each
// change of its label or of the allowance is logged as a `free_coins` event {label, allowance}.
class DailyEvent : public Behaviour {
public:
    // Bound to the button.
    void FreeCoinWatchAds();
    // The ads layer calls it when a video asked for with LogicM::isFreeCoins was watched to the end.
    void FreeAdsCallBack();
    void ShowRewardUI(int reward);
    void OnRewardUIClosed();
    void HideRewardUI();
    void enableButton(const std::string& x);
    void disableButton(const std::string& x);
    // Starts a check unless one is running already.
    void validateTime();
    Routine CheckTime();
    void updateTime();
    std::string GetRemainingTime(double x);
    int GetRandomRewardCoins() const;
    // A payout: minRewardCoinValue..maxRewardCoinValue rounded down to a multiple of 5.
    int DrawReward() const;

    Ref<Button> timerButton;
    Ref<Text> timeLabel;                 // "ACTIVE", "WAIT" or "---"
    std::string StartTime = "00:00:00";  // the daily window, in network time of day
    std::string EndTime = "23:59:59";
    double tcounter = 0;  // milliseconds
    TimeSpan eventStartTime;
    TimeSpan eventEndTime;
    TimeSpan currentTime;  // time of day of the last check
    TimeSpan _remainingTime;
    std::string Timeformat;
    bool timerSet = false;       // a fresh currentTime waits to be judged
    bool countIsReady = false;   // the "WAIT" countdown runs
    bool countIsReady2 = false;  // the "ACTIVE" countdown runs
    Ref<Animator> dailyRewardAnimator;
    Ref<GameObject> rewardUI;
    Ref<GameObject> rewardUIBG;
    Ref<GameObject> dailyRewardBtn;
    int minRewardCoinValue = 5;
    int maxRewardCoinValue = 20;
    Ref<Text> CountNumAds;
    // Real seconds for which the last answer of the service stands in for a new question: the button
    // is judged every frame, and a public service must not be asked that often.
    float reuseAnswerSeconds = 30;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Judge();
    void SetAnimator(bool active);
    void SetLabel(const std::string& text);
    int Allowance() const;
    void LogChanges();

    RoutineHandle check_;
    bool answered_ = false;  // an answer has come since this object started
    double answeredAt_ = 0;  // real seconds when it came
    TimeSpan answeredTime_;  // the time of day it gave
    std::string loggedLabel_;
    int loggedAllowance_ = -1;
};
