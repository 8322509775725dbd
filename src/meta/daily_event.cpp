/*
 * Works out whether the free-coins button is open and pays out for a watched video. Update may
 * start a time check, whose answer sets timerSet; Judge then turns the time, the allowance and the
 * video's readiness into one of two countdowns, which hold the button open or shut until they run
 * out and ask for the time again. A tap spends one of the allowance and starts the video;
 * FreeAdsCallBack later draws the coins and opens the pop-up. Start has to come first, as it
 * parses the window Judge compares against.
 */
#include "meta/daily_event.h"

#include <cstdio>

#include "audio/sound_manager.h"
#include "core/if_alive.h"
#include "core/logic_m.h"
#include "meta/reward_ui_controller.h"
#include "meta/time_manager.h"
#include "platform/animation/animator.h"
#include "platform/base/event_log.h"
#include "platform/base/log.h"
#include "platform/base/random.h"
#include "platform/object/game_object.h"
#include "platform/services/ads_service.h"
#include "platform/time/time.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "services/ad_manager_vantor.h"
#include "services/data_manager.h"

namespace {
constexpr const char* Active = "ACTIVE";
constexpr const char* Wait = "WAIT";

TimeSpan ReadWindowEnd(const std::string& text, const char* field) {
    if (auto t = TimeSpan::Parse(text)) return *t;
    Log::Error(std::string("DailyEvent: ") + field + " \"" + text + "\" is not a time of day");
    return {};
}
}  // namespace

void DailyEvent::Awake() { RewardUIController::CreditPendingReward(); }

void DailyEvent::Start() {
    if (dailyRewardBtn) dailyRewardAnimator = dailyRewardBtn->GetComponent<Animator>();
    eventStartTime = ReadWindowEnd(StartTime, "StartTime");
    eventEndTime = ReadWindowEnd(EndTime, "EndTime");
    disableButton("---");
    validateTime();
    if (DataManager::Instance && DataManager::Instance->FreeAdNumber() <= 0) DataManager::Instance->AddFreeAdNumber(10);
    LogChanges();
}

// The event is static and can outlive this object, so a pop-up closed later must not reach it.
void DailyEvent::OnDestroy() { RewardUIController::RewardUIClosed.Unsubscribe(this, &DailyEvent::OnRewardUIClosed); }

int DailyEvent::Allowance() const { return DataManager::Instance ? DataManager::Instance->FreeAdNumber() : 0; }

void DailyEvent::Update() {
    // While the label is not ACTIVE a check is asked for every frame; validateTime and the reused
    // answer keep this from becoming a request each time.
    if (!timeLabel || timeLabel->text != Active) validateTime();
    if (CountNumAds) CountNumAds->text = std::to_string(Allowance());
    // Judged before the countdowns, so a countdown started here runs in the same frame and clears
    // timerSet.
    if (timerSet) Judge();
    const float step = Time::deltaTime() * 1000.f;
    if (countIsReady) {
        timerSet = false;
        tcounter -= step;
        disableButton(Wait);
        if (tcounter <= 0) {
            countIsReady = false;
            validateTime();
        }
    }
    // Follows the WAIT block, so if both flags are set the button still ends the frame as ACTIVE,
    // unless the allowance is used up.
    if (countIsReady2) {
        timerSet = false;
        tcounter -= step;
        enableButton(Active);
        if (tcounter <= 0) {
            countIsReady2 = false;
            validateTime();
        }
        if (Allowance() <= 0) {
            countIsReady2 = false;
            disableButton(Wait);
            SetAnimator(false);
        }
    }
    LogChanges();
}

// Which of the cases a to g holds for the time of the last check, the allowance and the video.
void DailyEvent::Judge() {
    const TimeSpan cur = currentTime, start = eventStartTime, end = eventEndTime;
    const int n = Allowance();
    const bool ready = Advertisement::Get().IsReady("rewardedVideo");
    const bool inside = start <= cur && cur <= end;
    const bool allowed = 1 <= n && n <= 10;
    enum { None, Open, Shut } effect = None;
    TimeSpan remaining;
    bool refill = false;
    // With the window 00:00:00 to 23:59:59, a time of 12:00:00, 3 left and a video ready, case a
    // gives 11:59:59, a tcounter of 43199000. With 0 left, case c gives start - cur, -12:00:00:
    // the countdown ends in the same Update and the time is checked again. At cur == end this
    // branch and the next win over f and g when they match. An allowance above 10 fits no case
    // before end.
    if (inside && allowed) {
        effect = ready ? Open : Shut;  // a, b
        remaining = end - cur;
    } else if (inside && n <= 0) {  // NOLINT(bugprone-branch-clone): one branch per case of the rules
        effect = Shut;              // c
        remaining = start - cur;
    } else if (cur < start && (n <= 0 || allowed)) {
        effect = Shut;  // d, e
        remaining = start - cur;
    } else if (cur >= end && n <= 0) {
        effect = Open;  // f
        remaining = start - cur;
        refill = true;
    } else if (cur >= end && n >= 1) {
        effect = Open;  // g
        remaining = start - cur;
    }
    if (effect == None) return;
    _remainingTime = remaining;
    tcounter = remaining.TotalMilliseconds();
    if (effect == Open) {
        countIsReady2 = true;
        SetAnimator(true);
        enableButton(Active);
    } else {
        countIsReady = true;
        SetAnimator(false);
        disableButton(Wait);
    }
    // Done before Update looks at the allowance again, where a count of 0 would shut the button
    // just opened.
    if (refill && DataManager::Instance) DataManager::Instance->AddFreeAdNumber(10);
}

void DailyEvent::SetAnimator(bool active) {
    if (!dailyRewardAnimator) return;
    dailyRewardAnimator->SetBool("activate", active);
    dailyRewardAnimator->SetBool("deactivate", !active);
}

void DailyEvent::SetLabel(const std::string& text) {
    if (timeLabel) timeLabel->text = text;
}

void DailyEvent::enableButton(const std::string& x) {
    if (timerButton) timerButton->interactable = true;
    SetLabel(x);
}

void DailyEvent::disableButton(const std::string& x) {
    if (timerButton) timerButton->interactable = false;
    SetLabel(x);
}

// Logged once per change, after the frame has settled: the label can pass through "WAIT" on its
// way to "ACTIVE" within one frame.
void DailyEvent::LogChanges() {
    const std::string label = timeLabel ? timeLabel->text : "";
    const int allowance = Allowance();
    if (label == loggedLabel_ && allowance == loggedAllowance_) return;
    loggedLabel_ = label;
    loggedAllowance_ = allowance;
    EventLog::Emit("free_coins", Json{{"label", label}, {"allowance", allowance}});
}

void DailyEvent::validateTime() {
    if (check_.IsRunning()) return;  // one question at a time; its answer serves every waiting frame
    check_ = StartRoutine(CheckTime());
}

Routine DailyEvent::CheckTime() {
    const double now = Time::realtimeAsDouble();
    // An answer of 12:00:00 that came 10 real seconds ago gives 12:00:10 without a new request.
    if (answered_ && now - answeredAt_ < reuseAnswerSeconds) {
        currentTime = answeredTime_ + TimeSpan::FromSeconds(now - answeredAt_);
        timerSet = true;
        co_return;
    }
    co_await TimeManager::Current().getTime();
    updateTime();
}

void DailyEvent::updateTime() {
    auto now = TimeSpan::Parse(TimeManager::Current().getCurrentTimeNow());
    // A time that does not parse becomes a default TimeSpan and is reused like a real answer until
    // reuseAnswerSeconds have passed.
    currentTime = now ? *now : TimeSpan{};
    timerSet = true;
    answered_ = true;
    answeredAt_ = Time::realtimeAsDouble();
    answeredTime_ = currentTime;
}

std::string DailyEvent::GetRemainingTime(double x) {
    const TimeSpan t = TimeSpan::FromMilliseconds(x);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", t.Hours(), t.Minutes(), t.Seconds());
    Timeformat = buf;
    return Timeformat;
}

int DailyEvent::GetRandomRewardCoins() const { return Random::Range(minRewardCoinValue, maxRewardCoinValue + 1); }

// Integer division drops the rest: a draw of 17 gives 3 * 5 = 15. With the default bounds only a
// draw of exactly 20 pays 20.
int DailyEvent::DrawReward() const { return GetRandomRewardCoins() / 5 * 5; }

void DailyEvent::FreeCoinWatchAds() {
    const int n = Allowance();
    if (!timerButton || !timerButton->interactable) return;
    if (!Advertisement::Get().IsReady("rewardedVideo")) return;
    if (!timeLabel || timeLabel->text != Active || n < 1 || n > 10) return;
    IfAlive(&SoundManager::PlayClickSound);
    // Set before the video starts: the flag ties the watched video to FreeAdsCallBack. The
    // allowance goes down now as well, not when the video ends.
    LogicM::isFreeCoins = true;
    IfAlive(&DataManager::RemoveFreeAdNumber, 1);
    if (AdManagerVantor::Instance)
        AdManagerVantor::Instance->ShowRewardedVideo();
    else
        Advertisement::Get().Show("rewardedVideo");
    LogChanges();
}

void DailyEvent::FreeAdsCallBack() { ShowRewardUI(DrawReward()); }

void DailyEvent::ShowRewardUI(int reward) {
    if (rewardUI) rewardUI->SetActive(true);
    if (rewardUIBG) rewardUIBG->SetActive(true);
    if (rewardUI)
        if (auto* popup = rewardUI->GetComponent<RewardUIController>()) popup->Reward(reward);
    RewardUIController::RewardUIClosed.Subscribe(this, &DailyEvent::OnRewardUIClosed);
}

void DailyEvent::OnRewardUIClosed() {
    // Each ShowRewardUI subscribes for one closing only.
    RewardUIController::RewardUIClosed.Unsubscribe(this, &DailyEvent::OnRewardUIClosed);
}

void DailyEvent::HideRewardUI() {
    if (rewardUIBG) rewardUIBG->SetActive(false);
    if (rewardUI)
        if (auto* popup = rewardUI->GetComponent<RewardUIController>()) popup->Close();
}
