#include "meta/daily_reward.h"

#include <algorithm>
#include <cstdio>

#include "audio/sound_manager.h"
#include "core/if_alive.h"
#include "core/saturating_add.h"
#include "core/store_keys.h"
#include "meta/reward_ui_controller.h"
#include "meta/time_manager.h"
#include "platform/animation/animator.h"
#include "platform/app/pref_store.h"
#include "platform/base/event_log.h"
#include "platform/base/log.h"
#include "platform/base/random.h"
#include "platform/object/game_object.h"
#include "platform/services/device_clock.h"
#include "platform/services/mobile_services.h"
#include "platform/time/time.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace {
constexpr const char* Claim = "CLAIM";
constexpr const char* Standby = "Standby";

enum class Day { Later, Same, Earlier };

// Whether today is a later day than the last claim's. The date number (day + month + year) cannot
// tell: it falls from the 31st to the 1st. The calendar date stored beside it can. A store written
// before the calendar date was kept has only the number; a different number there is a different
// day, and a claim lies in the past, so it counts as later.
Day CompareWithClaim(TimeManager& time) {
    const int number = time.getCurrentDateNow();
    if (PrefStore::HasKey(DailyReward::CalendarDateKey)) {
        const int today = time.getCurrentCalendarDateNow();
        const int claimed = PrefStore::GetInt(DailyReward::CalendarDateKey);
        return today > claimed ? Day::Later : today == claimed ? Day::Same : Day::Earlier;
    }
    return number == PrefStore::GetInt(StoreKeys::Date) ? Day::Same : Day::Later;
}
// Whether the recorded claim lies after now: on a later day, or later on the same day.
bool ClaimLiesAhead(Day day, const TimeManager& time) {
    if (day == Day::Earlier) return true;
    if (day != Day::Same) return false;
    const auto claimed = TimeSpan::Parse(PrefStore::GetString(StoreKeys::Timer));
    const auto now = TimeSpan::Parse(time.getCurrentTimeNow());
    return claimed && now && *now < *claimed;
}
}  // namespace

void DailyReward::Awake() {
    Mobile::Get().RemoveAllDeliveredNotifications();
    // A gift whose pop-up never finished (the game was killed) is paid before anything else.
    RewardUIController::CreditPendingReward();
}

void DailyReward::Start() {
    firstTimePlayGame = PrefStore::GetInt(StoreKeys::FirstTime) == 0;
    if (dailyRewardBtn) dailyRewardAnimator = dailyRewardBtn->GetComponent<Animator>();
    if (PrefStore::GetString(StoreKeys::Timer).empty()) {
        enableButton();
    } else {
        disableButton("---");
        StartRoutine(CheckTime());
    }
    countforPush = int64_t(hours) * 3600 + int64_t(minutes) * 60 + seconds;
    countforPush_MiliSeconds = countforPush * 1000;
}

// The event is static and outlives this object, so a subscription left behind would call into a
// destroyed button.
void DailyReward::OnDestroy() { RewardUIController::RewardUIClosed.Unsubscribe(this, &DailyReward::OnRewardUIClosed); }

void DailyReward::Update() {
    if (_timerIsReady && !_timerComplete && !PrefStore::GetString(StoreKeys::Timer).empty()) {
        const double wait = _endTime.TotalSeconds();
        _value -= wait > 0 ? static_cast<float>(Time::deltaTime() / wait) : 1.f;
        if (_progress) _progress->fillAmount = _value;
        if (_value <= 0) {
            validateTime();
            _timerComplete = true;
        }
    }
    if (countIsReady) startCountdown();
}

void DailyReward::SetLabel(const std::string& text) {
    // The countdown sets the label every frame, but its text changes once a second; without this
    // test each frame would log an event.
    if (!timeLabel || timeLabel->text == text) return;
    timeLabel->text = text;
    EventLog::Emit("gift", Json{{"label", text}});
}

void DailyReward::SetAnimator(bool active) {
    if (!dailyRewardAnimator) return;
    dailyRewardAnimator->SetBool("activate", active);
    dailyRewardAnimator->SetBool("deactivate", !active);
}

void DailyReward::enableButton() {
    countIsReady = false;
    if (timerButton) timerButton->interactable = true;
    SetLabel(Claim);
    SetAnimator(true);
}

void DailyReward::disableButton(const std::string& x) {
    countIsReady = true;
    if (timerButton) timerButton->interactable = false;
    SetLabel(x);
    SetAnimator(false);
}

void DailyReward::PrepareNotificationContent() {
    // One notification, for the moment the wait that is running now ends: one scheduled by an
    // earlier visit of the menu is replaced.
    const std::string category = "notification.category.dailyrewards";
    for (const LocalNotification& pending : Mobile::Get().PendingNotifications())
        if (pending.categoryId == category) Mobile::Get().CancelNotification(pending.id);
    LocalNotification n;
    n.title = "Your gift is ready to be opened";
    n.body = "Tap to claim awesome gift";
    n.categoryId = category;
    const double remaining = std::max(0.0, _remainingTime.TotalSeconds());
    n.fireAtLocalMicros = DeviceClock::LocalNowMicros() + static_cast<int64_t>(remaining * 1e6);
    Mobile::Get().ScheduleNotification(n);
}

Routine DailyReward::CheckTime() {
    // The button is off while the question is out, so nothing can be claimed on an old time.
    disableButton("---");
    co_await TimeManager::Current().getTime();
    updateTime();
}

void DailyReward::validateTime() { StartRoutine(CheckTime()); }

void DailyReward::RecordClaimNow(TimeManager& time) {
    PrefStore::SetString(StoreKeys::Timer, time.getCurrentTimeNow());
    PrefStore::SetInt(StoreKeys::Date, time.getCurrentDateNow());
    PrefStore::SetInt(CalendarDateKey, time.getCurrentCalendarDateNow());
    PrefStore::Save();
    _configTimerSettings();
}

void DailyReward::updateTime() {
    TimeManager& time = TimeManager::Current();
    if (PrefStore::GetString(StoreKeys::Timer) == Standby) {
        RecordClaimNow(time);
        return;
    }
    const Day day = CompareWithClaim(time);
    if (time.deviceAgrees() && ClaimLiesAhead(day, time)) {
        // The claim was stored on a time that was wrong (a service or a phone years ahead): once
        // the service and the device agree, waiting for that time would hold the gift back without
        // end. The wait starts again now, so it is never longer than one wait.
        Log::Warning("DailyReward: the last claim reads later than now (" + time.getCurrentTimeNow() +
                     " UTC by the service and the device); its wait starts again now");
        RecordClaimNow(time);
        return;
    }
    switch (day) {
        case Day::Later:
            enableButton();
            break;
        case Day::Same:
            _configTimerSettings();
            break;
        case Day::Earlier:  // the clock went back: the button stays as the check left it
            break;
    }
}

void DailyReward::_configTimerSettings() {
    auto start = TimeSpan::Parse(PrefStore::GetString(StoreKeys::Timer));
    auto wait = TimeSpan::Parse(std::to_string(hours) + ":" + std::to_string(minutes) + ":" + std::to_string(seconds));
    auto now = TimeSpan::Parse(TimeManager::Current().getCurrentTimeNow());
    if (!wait) {
        Log::Error("DailyReward: the waiting time " + std::to_string(hours) + ":" + std::to_string(minutes) + ":" +
                   std::to_string(seconds) + " is not below 24 hours");
        return;
    }
    if (!start || !now) {
        // A claim time that does not read cannot be waited out: the gift is offered again.
        Log::Warning("DailyReward: the stored claim time \"" + PrefStore::GetString(StoreKeys::Timer) +
                     "\" does not read");
        enableButton();
        return;
    }
    _startTime = *start;
    _endTime = *wait;
    const TimeSpan elapsed = *now - _startTime;
    // A claim that reads later than now (the clock went back) leaves the whole wait, never more.
    _remainingTime = elapsed.TotalSeconds() < 0 ? _endTime : _endTime - elapsed;
    setProgressWhereWeLeftOff();
    if (elapsed >= _endTime) {
        _timerComplete = true;
        enableButton();
    } else {
        _timerComplete = false;
        disableButton("---");
        _timerIsReady = true;
        PrepareNotificationContent();
    }
}

void DailyReward::setProgressWhereWeLeftOff() {
    const double wait = _endTime.TotalSeconds();
    _value = wait > 0 ? static_cast<float>(_remainingTime.TotalSeconds() / wait) : 0.f;
    if (_progress) _progress->fillAmount = _value;
}

// Takes one frame off _remainingTime, stopping at zero. disableButton keeps countIsReady set, so
// this repeats each frame until enableButton ends it.
void DailyReward::startCountdown() {
    double ms = std::max(0.0, _remainingTime.TotalMilliseconds() - Time::deltaTime() * 1000.0);
    tcounter = ms;
    disableButton(GetRemainingTime(ms));
}

std::string DailyReward::GetRemainingTime(double x) {
    // This store is what carries the countdown from frame to frame; the returned text alone would
    // not move it on. Part seconds are cut off, so 12,599,983 ms reads "03:29:59".
    _remainingTime = TimeSpan::FromMilliseconds(x);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", _remainingTime.Hours(), _remainingTime.Minutes(),
                  _remainingTime.Seconds());
    Timeformat = buf;
    return Timeformat;
}

void DailyReward::rewardClicked() {
    if (!timeLabel || timeLabel->text != Claim) return;
    PrefStore::SetString(StoreKeys::Timer, Standby);
    StartRoutine(CheckTime());
    SetAnimator(false);
    IfAlive(&SoundManager::PlayClickSound);
    const int reward = DrawReward();
    ShowRewardUI(reward);
    countIsReady = true;
    PrefStore::SetInt(StoreKeys::MisteryBox, SaturatingAdd(PrefStore::GetInt(StoreKeys::MisteryBox), 1));
    PrefStore::Save();
}

// The upper end of an integer range is left out, hence the + 1.
int DailyReward::GetRandomRewardCoins() const { return Random::Range(minRewardCoinValue, maxRewardCoinValue + 1); }

// Integer division drops the remainder: a draw of 47 pays 45. With 20..50, the top amount comes
// from a single draw and each lower one from five.
int DailyReward::DrawReward() const { return GetRandomRewardCoins() / 5 * 5; }

void DailyReward::ShowRewardUI(int reward) {
    if (rewardUI) rewardUI->SetActive(true);
    if (rewardUIBG) rewardUIBG->SetActive(true);
    if (rewardUI)
        if (auto* popup = rewardUI->GetComponent<RewardUIController>()) popup->Reward(reward);
    // The pop-up closes seconds after Reward starts it, so subscribing now is early enough;
    // OnRewardUIClosed ends the subscription again.
    RewardUIController::RewardUIClosed.Subscribe(this, &DailyReward::OnRewardUIClosed);
}

void DailyReward::OnRewardUIClosed() {
    RewardUIController::RewardUIClosed.Unsubscribe(this, &DailyReward::OnRewardUIClosed);
    if (dailyRewardBtn) dailyRewardBtn->SetActive(true);
}

void DailyReward::HideRewardUI() {
    if (rewardUIBG) rewardUIBG->SetActive(false);
    if (rewardUI)
        if (auto* popup = rewardUI->GetComponent<RewardUIController>()) popup->Close();
}
