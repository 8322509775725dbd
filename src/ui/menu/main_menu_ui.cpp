/*
 * Runs the main menu: its buttons, the way out to other scenes, the timed lock on the endless
 * mode, and the sharing, rating and quit actions. Awake wires the buttons; those that change scene
 * go through StartLoad, which raises a LogicM flag and closes the curtain. LoadingEventss later
 * reads the flag and calls back the static loading methods here. The lock keeps only its start
 * time in PrefStore, and Update compares it with the device clock each frame until the wait is
 * over.
 */
#include "ui/menu/main_menu_ui.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iomanip>
#include <sstream>

#include "audio/sound_manager.h"
#include "core/game_info.h"
#include "core/if_alive.h"
#include "core/level_manager.h"
#include "core/logic.h"
#include "core/logic_m.h"
#include "core/store_keys.h"
#include "platform/animation/animator.h"
#include "platform/app/application.h"
#include "platform/app/pref_store.h"
#include "platform/app/scene_manager.h"
#include "platform/app/screen.h"
#include "platform/base/event_log.h"
#include "platform/base/log.h"
#include "platform/input/input.h"
#include "platform/services/device_clock.h"
#include "platform/services/mobile_services.h"
#include "platform/services/open_url.h"
#include "platform/time/time.h"
#include "platform/time/tween_sequence.h"
#include "platform/time/tweens.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "services/ad_manager_vantor.h"
#include "services/data_manager.h"
#include "shop/weapon_manager.h"
#include "ui/toast.h"

namespace {
constexpr const char* LockKey = StoreKeys::LockEndlessMode;

void Wire(Button* button, MainMenuUI* menu, void (MainMenuUI::*handler)()) {
    if (button) button->onClick.Subscribe(menu, handler);
}

// The number stored under the lock key, or nothing when it is missing or not a number.
std::optional<double> StoredLockStart() {
    // Yields nothing unless the whole text is one finite number. Empty text needs its own test,
    // since strtod would return 0 with the end pointer already on the terminator. "12x" fails
    // because the pointer stops at the x, and "inf" or "nan", which strtod accepts, fail the
    // finite test.
    if (!PrefStore::HasKey(LockKey)) return std::nullopt;
    std::string text = PrefStore::GetString(LockKey);
    if (text.empty()) return std::nullopt;
    char* end = nullptr;
    double v = std::strtod(text.c_str(), &end);
    if (*end != '\0' || !std::isfinite(v)) return std::nullopt;
    return v;
}

// Stored in the form the first run writes: decimal seconds with three decimals.
void StoreLockStart(double start) {
    // Without the fixed format a stream keeps six significant digits, so 150000000.25 would become
    // 1.5e+08; here it is stored as 150000000.250.
    std::ostringstream text;
    text << std::fixed << std::setprecision(3) << start;
    PrefStore::SetString(LockKey, text.str());
}

// Seconds from 1 January 2020 to the start of `year`, by the device clock's calendar.
double SecondsSince2020At(int year) {
    // Years before 2020 give negative results: 1970 gives -1577836800, the lower bound
    // CheckEndlessLock accepts for a stored start.
    CivilTime epoch, at;
    epoch.year = 2020;
    at.year = year;
    return static_cast<double>(DeviceClock::FromCivil(at) - DeviceClock::FromCivil(epoch)) / 1e6;
}
}  // namespace

void MainMenuUI::Awake() {
    if (!Instance) Instance = this;
    Wire(endlessButton.get(), this, &MainMenuUI::EndLessClicked);
    Wire(arenaButton.get(), this, &MainMenuUI::DiMapClicked);
    Wire(shopButton.get(), this, &MainMenuUI::ShopButtonClicked);
    Wire(shareButton.get(), this, &MainMenuUI::ShareButtonClicked);
    Wire(rateButton.get(), this, &MainMenuUI::RateButtonClicked);
    Wire(moreApps.get(), this, &MainMenuUI::MoreApps);
    Wire(removeAds.get(), this, &MainMenuUI::AdSettingsVisible);
    if (IsTest) {
        GameInfo::COIN.SetValue(100000000);
        LevelManager::SetCurrentLevel(28);
    }
    if (testGo) testGo->SetActive(IsTest);
    // Has to come before DiMapClicked below. A flag still set from the trip to this menu would be
    // acted on by the next curtain, and clearing later would wipe the flag a first run raises.
    LogicM::ClearLoadingFlags();
    CheckScreenToFix();
    // The slow setting is applied before DiMapClicked triggers the curtain.
    const bool firstRun = PrefStore::GetInt(StoreKeys::FirstTime) == 0;
    // The curtain of a first run takes its time, so the tutorial hand is seen pulsing meanwhile.
    if (firstRun && LoadingAnimator && LoadingAnimator->HasParameter("Slow")) LoadingAnimator->SetBool("Slow", true);
    // A first run goes straight to the adventure without waiting for a tap. This also sets
    // isLoadingScence, so the other scene buttons do nothing from here on.
    if (firstRun) DiMapClicked();
    if (firstRun) {
        if (TutorialHand) TutorialHand->SetActive(true);
        StartRoutine(TutorialHandLoop());
        // The wait for the endless mode is counted from this moment.
        StoreLockStart(SecondsSince2020());
    }
    if (WeaponManager::Instance()->HasAvailableWeapon()) {
        Log::Info("Has Weapons");
        if (shopButton) {
            Transform& t = shopButton->transform();
            // Rocks the shop button between -6 and 8 degrees without end while a weapon is
            // available; the link ties the sequence to the button's object.
            Sequence::Create()
                .Append(DOLocalRotate(t, {0, 0, -6}, 0.4f))
                .Append(DOLocalRotate(t, {0, 0, 8}, 0.4f))
                .SetLoops(-1)
                .SetLink(shopButton->gameObject());
        }
    }
}

void MainMenuUI::Start() { StartRoutine(MenuStart()); }

void MainMenuUI::OnDestroy() {
    if (Instance.get() == this) Instance = nullptr;
}

Routine MainMenuUI::MenuStart() {
    Time::SetTimeScale(1);
    IfAlive(&SoundManager::PlayMenuBackgroundMusic);
    co_await Seconds(1);
    if (LoadingCanvas) LoadingCanvas->SetActive(false);
}

// The one-second wait is longer than a pulse (0.1 + 0.3 + 0.2 = 0.6 s). Pulses that overlapped
// would read a half-shrunk scale as the resting one, and the hand would get smaller each time.
Routine MainMenuUI::TutorialHandLoop() {
    while (true) {
        co_await Seconds(1);
        AnimateTutorialHand();
    }
}

void MainMenuUI::Update() {
    if (Input::GetKeyDown(KeyCode::Escape)) OnBackKey();
    if (!LockTimePassed) CheckEndlessLock();
}

// Decides on each call whether the endless mode is still locked. With no readable start it stays
// locked and shows no countdown. Otherwise the elapsed time is compared with maxTime, and the mode
// opens once they are equal. lockDecided_ limits the "locked" event to one per menu, although this
// runs every frame.
void MainMenuUI::CheckEndlessLock() {
    std::optional<double> start = StoredLockStart();
    if (!start) {
        if (!lockDecided_) EventLog::Emit("endless_lock", {{"locked", true}, {"remaining", nullptr}});
        lockDecided_ = true;
        return;
    }
    const double now = SecondsSince2020();
    // A start later than the clock (set back since, or a damaged save) or outside any date a device
    // keeps would lock the mode for longer than its five days, or never, or not at all: the lock
    // starts again from now.
    // (A second of slack: the stored form is rounded to thousandths.)
    if (*start > now + 1 || *start < SecondsSince2020At(1970)) {
        Log::Warning("MainMenuUI: the endless lock's start " + PrefStore::GetString(LockKey) +
                     " is not a past time; the lock starts again now");
        // With the start moved to now, the elapsed time below is 0, so the same call goes on to
        // show the full wait.
        start = now;
        StoreLockStart(now);
    }
    const double elapsed = now - *start;
    if (elapsed < maxTime) {
        // The cast drops the fraction, so in the last second the text reads all zeros while the
        // mode is still locked.
        const long long remaining = static_cast<long long>(maxTime - elapsed);
        if (LockTime) LockTime->text = RemainingText(remaining);
        if (!lockDecided_) EventLog::Emit("endless_lock", {{"locked", true}, {"remaining", remaining}});
        lockDecided_ = true;
        return;
    }
    // Stops Update from calling this method again, which is why the "unlocked" event needs no
    // guard. A menu open when the wait runs out logs both events, locked and then unlocked.
    LockTimePassed = true;
    if (endlessButton) endlessButton->interactable = true;
    if (LockTime) LockTime->gameObject()->SetActive(false);
    if (LockIcon) LockIcon->SetActive(false);
    if (UnlockIcon) UnlockIcon->SetActive(true);
    EventLog::Emit("endless_lock", {{"locked", false}, {"remaining", 0}});
    lockDecided_ = true;
}

// Days, hours, minutes and seconds, two digits each: 93784 gives "01:02:03:04". A negative value
// is treated as 0.
std::string MainMenuUI::RemainingText(long long rem) {
    if (rem < 0) rem = 0;
    char text[48];
    std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld:%02lld", rem / 86400, rem % 86400 / 3600, rem % 3600 / 60,
                  rem % 60);
    return text;
}

double MainMenuUI::SecondsSince2020() {
    CivilTime epoch;
    epoch.year = 2020;
    return static_cast<double>(DeviceClock::LocalNowMicros() - DeviceClock::FromCivil(epoch)) / 1e6;
}

// Picks the panel's scale by matching the aspect ratio in whole hundredths. 2340 x 1080 is 2.1667,
// which rounds to 217 and gives 0.64; 1920 x 1080 rounds to 178 and gives 0.78. The matches are
// exact, so a ratio not listed, such as 222 for 2400 x 1080, gets 0.8, as does a height of zero or
// less, which must not reach the division.
float MainMenuUI::StatusPanelScale(int width, int height) {
    if (height <= 0) return 0.8f;
    // Hundredths of the ratio, halves to the even neighbour (the default rounding mode).
    const long r = std::lrint(static_cast<double>(width) / height * 100);
    if (r == 216 || r == 217 || r == 211) return 0.64f;
    if (r == 206) return 0.66f;
    if (r == 200) return 0.69f;
    if (r == 178 || r == 167) return 0.78f;
    if (r == 150) return 0.7f;
    if (r == 143 || r == 133) return 0.78f;
    return 0.8f;
}

void MainMenuUI::CheckScreenToFix() {
    if (!StatusPanel) return;
    const float s = StatusPanelScale(Screen::width(), Screen::height());
    StatusPanel->transform().SetLocalScale({s, s, s});
}

void MainMenuUI::StartLoad(bool& flag, bool interstitial) {
    // The first request wins. A second tap while the curtain closes would raise another flag, and
    // LoadFlaggedScene acts on every flag it finds set.
    if (isLoadingScence) return;
    // Raised before the trigger, because the curtain's animation event reads the flags to learn
    // where to go.
    flag = true;
    if (LoadingAnimator) LoadingAnimator->SetTrigger("On");
    isLoadingScence = true;
    if (interstitial && DataManager::Instance && DataManager::Instance->PlayTimes() >= 3 && AdManagerVantor::Instance)
        AdManagerVantor::Instance->ShowInsterstital();
}

void MainMenuUI::DiMapClicked() { StartLoad(LogicM::isLoadingAdventure, true); }
void MainMenuUI::EndLessClicked() { StartLoad(LogicM::isLoadingEndless, true); }
void MainMenuUI::ShopButtonClicked() { StartLoad(LogicM::isLoadingUpgrade, false); }

void MainMenuUI::AdventureLoading() {
    // The mode is settled before the load is asked for, here and in EndlessLoading, so it is
    // already in place when the scene starts.
    Logic::IsEndLess = false;
    GameInfo::IsNew.SetValue(true);
    SceneManager::LoadSceneAsync("GamePlay");
}

void MainMenuUI::EndlessLoading() {
    Logic::IsEndLess = true;
    SceneManager::LoadSceneAsync("Endless");
    GameInfo::EndlessWave.SetValue(0);
}

void MainMenuUI::UpgradeLoading() { SceneManager::LoadSceneAsync("Shop"); }

void MainMenuUI::ShareButtonClicked() { StartRoutine(ShareRoutine()); }

Routine MainMenuUI::ShareRoutine() {
    // The picture is requested only at the end of the frame, not in the middle of its updates.
    co_await EndOfFrame();
    Mobile::Get().ShareScreenshot("KelvoraScreen",
                                  std::string("Can you win this game!😛🤯\n") + storeHost +
                                      "/store/apps/details?id=" + Application::identifier(),
                                  [](const ShareOutcome& went) {
                                      // The player must learn where the picture went, or that it went nowhere.
                                      if (went.sheet)
                                          Toast::Show("Pick where your picture goes");
                                      else if (!went.file.empty())
                                          Toast::Show("Picture saved: " + went.file);
                                      else
                                          Toast::Show("No picture saved: " + went.error);
                                  });
}

void MainMenuUI::RateButtonClicked() {
    // Once rated or refused the kit asks no more; the star still answers.
    if (!Mobile::Get().ratingRequestsEnabled()) {
        Toast::Show("Thanks, you have rated Sidestrike already");
        return;
    }
    // The answer arrives in a callback. Refuse and Rate turn further requests off, while Postpone
    // and Feedback leave them on, so the next tap on the star can ask again.
    Mobile::Get().RequestRating([](RatingAnswer answer) {
        MobileServices& kit = Mobile::Get();
        switch (answer) {
            case RatingAnswer::Refuse:
                kit.SetRatingRequestsEnabled(false);
                break;
            case RatingAnswer::Postpone:
                break;
            case RatingAnswer::Feedback:
                OpenURL("mailto:" + kit.ratingSettings.supportEmail);
                break;
            case RatingAnswer::Rate:
                if (Application::platform() == "iOS")
                    OpenURL("itms-apps://itunes.apple.com/app/id" + kit.ratingSettings.iosAppId +
                            "?action=write-review");
                else if (Application::platform() == "Android")
                    OpenURL(std::string("market://details?id=") + Application::identifier());
                else
                    Toast::Show("Thanks! Rate Sidestrike in your phone's store");  // no store here to open
                // Nothing reports back whether a review was written, so choosing to rate is what
                // ends the requests.
                kit.SetRatingRequestsEnabled(false);
                break;
        }
    });
}

void MainMenuUI::MoreApps() {
    // When the page cannot be opened, the message shows its address instead, so the player can
    // still reach it.
    if (OpenURL(developerPage))
        Toast::Show("Opening our other games in your browser");
    else
        Toast::Show("Our other games: " + developerPage);
}

void MainMenuUI::AdSettingsVisible() {
    if (AdSettingsDialog) AdSettingsDialog->SetActive(true);
}

void MainMenuUI::OnBackKey() {
    // One press closes one thing: an open ad settings dialog takes the key, and only the next
    // press reaches the quit dialog, which the key both opens and closes.
    if (AdSettingsDialog && AdSettingsDialog->activeSelf()) {
        AdSettingsDialog->SetActive(false);
        return;
    }
    if (!QuitDialog) return;
    QuitDialog->SetActive(!QuitDialog->activeSelf());
}

void MainMenuUI::QuitYesClicked() {
    Log::Info("Quit from the main menu");
    Application::Quit();
}

void MainMenuUI::QuitNoClicked() {
    if (QuitDialog) QuitDialog->SetActive(false);
}

void MainMenuUI::AnimateTutorialHand() {
    if (!TutorialHand) return;
    Transform& t = TutorialHand->transform();
    // The resting scale is read before the pulse starts, so the second step can return to it: a
    // hand at scale 1 shrinks to 0.7 in x and y, then comes back to 1.
    const Vector3 s = t.localScale();
    Sequence::Create()
        .Append(DOScale(t, s - Vector3{0.3f, 0.3f, 0}, 0.3f).SetDelay(0.1f).SetEase(Ease::Linear))
        .Append(DOScale(t, s, 0.2f).SetEase(Ease::Linear))
        .SetLink(TutorialHand.get());
}
