#pragma once
#include <cstdint>
#include <string>

#include "core/store_keys.h"
#include "meta/time_span.h"
#include "platform/object/behaviour.h"
#include "platform/object/object.h"
#include "platform/time/routine.h"

class Animator;
class Button;
class GameObject;
class Image;
class Text;
class TimeManager;

// The daily gift button: "CLAIM" when the gift is ready, then a countdown of the waiting time, with
// a fill that shrinks as the wait runs out. Time comes from the world-time service, fetched again at
// every check, so turning the phone's clock on does not hurry it. A claim opens the reward pop-up.
// Every change of the label is logged as a `gift` event {label}.
class DailyReward : public Behaviour {
public:
    static constexpr const char* CalendarDateKey = StoreKeys::CalendarDate;  // yyyymmdd of the last claim

    // Bound to the gift button: claims when the label reads "CLAIM".
    void rewardClicked();
    // Bound to the pop-up's close control.
    void HideRewardUI();
    void ShowRewardUI(int reward);
    void OnRewardUIClosed();

    void enableButton();
    void disableButton(const std::string& x);
    void updateTime();
    void _configTimerSettings();
    void setProgressWhereWeLeftOff();
    void startCountdown();
    std::string GetRemainingTime(double x);
    void validateTime();
    Routine CheckTime();
    void PrepareNotificationContent();
    int GetRandomRewardCoins() const;
    // The claim's amount: minRewardCoinValue..maxRewardCoinValue rounded down to a multiple of 5.
    int DrawReward() const;

    bool firstTimePlayGame = false;
    Ref<Text> timeLabel;
    Ref<Button> timerButton;
    Ref<Image> _progress;
    int hours = 6;  // the waiting time after a claim; below 24 hours in all
    int minutes = 0;
    int seconds = 0;
    bool _timerComplete = false;
    bool _timerIsReady = false;
    TimeSpan _startTime;
    TimeSpan _endTime;
    TimeSpan _remainingTime;
    TimeSpan currentTime;                  // not read
    int64_t countforPush_MiliSeconds = 0;  // not read
    int64_t countforPush = 0;              // seconds of the whole wait after a claim
    float _value = 0;                      // fill of _progress: 1 = the whole wait is left
    Ref<GameObject> rewardUI;
    Ref<GameObject> rewardUIBG;
    Ref<GameObject> dailyRewardBtn;
    Ref<Animator> dailyRewardAnimator;
    int minRewardCoinValue = 20;
    int maxRewardCoinValue = 50;
    std::string Timeformat;
    double tcounter = 0;  // milliseconds
    bool countIsReady = false;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    // Stores now as the claim's time ("_timer", "_date" and the calendar date), saves, and starts
    // the wait from it.
    void RecordClaimNow(TimeManager& time);
    void SetLabel(const std::string& text);
    void SetAnimator(bool active);
};
