/*
 * Runs the end of a won level: it rates the win, works out the reward, credits it and leads on.
 * Show rates the level and keeps the replay first, then activates the panel, which runs OnEnable
 * and starts the timed advert and particle routines. Only after that does it credit coinWin and
 * log the dialog event that RunResultReport waits for. DoubleCoinsCallBack pays the same coinWin
 * again, so Show must have run first.
 */
#include "ui/dialogs/win_dialog.h"

#include <string>

#include "audio/sound_manager.h"
#include "battle/enemy_manager_data.h"
#include "core/game_info.h"
#include "core/if_alive.h"
#include "core/level_manager.h"
#include "core/logic_m.h"
#include "core/saturating_add.h"
#include "core/store_keys.h"
#include "platform/app/pref_store.h"
#include "platform/app/scene_manager.h"
#include "platform/base/event_log.h"
#include "platform/base/log.h"
#include "platform/object/transform.h"
#include "platform/render/particle_system.h"
#include "platform/services/ads_service.h"
#include "platform/time/tween_sequence.h"
#include "platform/time/tweens.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "services/ad_manager_vantor.h"
#include "services/ads_manager.h"
#include "shop/weapon_manager.h"
#include "ui/coins/number_format.h"
#include "ui/coins/stack_add_gold_controller.h"
#include "ui/dialogs/interstitial_cadence.h"
#include "ui/dialogs/open_leaderboards.h"
#include "ui/dialogs/watch_replay_button.h"
#include "ui/hud/gameplay_ui.h"

using Qarvel::ADS::AdsManager;
using Qarvel::ADS::RewardType;

void WinDialog::Awake() {
    if (nextButton) nextButton->onClick.Subscribe(this, &WinDialog::OnNextButtonClicked);
    if (x2CoinButton) x2CoinButton->onClick.Subscribe(this, &WinDialog::OnX2CoinButtonClicked);
    if (shopButton) shopButton->onClick.Subscribe(this, &WinDialog::OnShopClick);
    if (rankingBtn) rankingBtn->onClick.Subscribe(this, &WinDialog::RankingClick);
    Lines().ShowSingle();
}

void WinDialog::Show(int coin_) {
    coinWin = 0;
    doublePaid_ = false;
    if (MainPanel) MainPanel->SetActive(false);
    if (MainPanel1) MainPanel1->SetActive(false);
    SetStars();
    int starsShown = 0;
    for (const auto& star : stars) starsShown += star && star->activeSelf();
    // Called before the payment: it notes the coins gained so far, and the dialog event below adds
    // coinWin on top. Crediting first could count the reward twice. It also needs the stars
    // already set, as their number is the score.
    WatchReplayButton::RunEnded(gameObject(), "level", LevelManager::ChoiceLevel(), starsShown);
    coin = coin_;
    gameObject()->SetActive(true);
    coinWin = coin + WinBonus;
    // For 200 battle coins the reward is 200 + 500 = 700, or 1400 when this flag is set.
    if (GameInfo::IsRemoveBannerAds.Value()) coinWin *= 2;
    if (coinText) coinText->text = FormatN0(coinWin);
    // Has to follow SetActive, because OnEnable sets the same flag from the advert's readiness.
    if (coinWin == 0 && x2CoinButton) x2CoinButton->interactable = false;  // twice nothing is nothing
    IfAlive(&StackAddGoldController::AddCoin, coinWin);
    EventLog::Emit("dialog", Json{{"name", "WinDialog"}, {"coins", coinWin}});

    WeaponManager* weapons = WeaponManager::Instance();
    if (!weapons || !weapons->HasAvailableWeapon()) return;
    Log::Info("Has Weapons");
    if (shopBtnParticleEffect) shopBtnParticleEffect->gameObject()->SetActive(true);
    if (shopButton) {
        Transform& rocking = shopButton->transform();
        Sequence hint = Sequence::Create();
        // Swings to -6 degrees and then 8, 0.4 seconds each, and loops without end;
        // SetUpdate(true) keeps it moving on unscaled time.
        hint.Append(DORotate(rocking, {0, 0, -6}, 0.4f)).Append(DORotate(rocking, {0, 0, 8}, 0.4f));
        hint.SetLoops(-1, LoopType::Restart).SetUpdate(true);
        if (!rocking.children().empty()) rocking.children().front()->gameObject()->SetActive(true);
    }
}

// Picks the rating from gameCount: 0, also used when there is no EnemyManagerData, lights all
// stars, 1 lights all but the last, and anything else lights just the first. With three stars that
// gives 3, 2 or 1.
void WinDialog::SetStars() {
    const int gameCount = EnemyManagerData::Instance ? EnemyManagerData::Instance->gameCount : 0;
    size_t shown = stars.size();
    const char* list = StoreKeys::ThreeStarsLevels;
    if (gameCount == 1) {
        // The empty check keeps the unsigned size from wrapping round to a huge count.
        shown = stars.empty() ? 0 : stars.size() - 1;
        list = StoreKeys::TwoStarsLevels;
    } else if (gameCount != 0) {
        shown = stars.empty() ? 0 : 1;
        list = StoreKeys::OneStarsLevels;
    }
    for (size_t i = 0; i < shown; ++i)
        if (stars[i]) stars[i]->SetActive(true);
    const int level = LevelManager::ChoiceLevel();
    // The list is text with an underscore after each level: "1_2_" becomes "1_2_5_" after winning
    // level 5. A repeated win appends the level again.
    PrefStore::SetString(list, PrefStore::GetString(list) + std::to_string(level) + "_");
    EventLog::Emit("stars", Json{{"level", level}, {"count", gameCount == 0 ? 3 : gameCount == 1 ? 2 : 1}});
}

void WinDialog::OnEnable() {
    PrefStore::SetInt(StoreKeys::WinCount, SaturatingAdd(PrefStore::GetInt(StoreKeys::WinCount), 1));
    PrefStore::Save();
    AdsManager::OnRewarded.Subscribe(this, &WinDialog::AdsManager_OnRewarded);
    // Decided once per opening.
    if (x2CoinButton) x2CoinButton->interactable = Advertisement::Get().IsReady("rewardedVideo");
    StartRoutine(ShowAds());
    StartRoutine(ShowPar());
}

void WinDialog::OnDisable() { AdsManager::OnRewarded.Unsubscribe(this, &WinDialog::AdsManager_OnRewarded); }

Routine WinDialog::ShowAds() {
    co_await RealSeconds(1.5f);
    AdvanceInterstitialCadence(InterstitialEvery);
}

Routine WinDialog::ShowPar() {
    co_await RealSeconds(0.5f);
    for (GameObject* p : {Par1.get(), Par2.get(), Par3.get()})
        if (p) p->SetActive(true);
}

void WinDialog::OnX2CoinButtonClicked() {
    IfAlive(&SoundManager::PlayClickSound);
    LogicM::isDoubleCoinsWin = true;
    IfAlive(&AdManagerVantor::ShowRewardedVideo);
}

void WinDialog::DoubleCoinsCallBack() {
    if (doublePaid_) return;
    // Set before paying, so a second callback in this opening returns above without another
    // payment; Show clears it.
    doublePaid_ = true;
    Lines().ShowDoubled(coinWin, &PayThroughCountUp);
    if (x2CoinButton) x2CoinButton->interactable = false;
}

void WinDialog::AdsManager_OnRewarded(RewardType) {
    IfAlive(&GameplayUI::AddCoinWithEffect, coin);
    if (x2CoinButton) x2CoinButton->interactable = false;
}

void WinDialog::OnNextButtonClicked() {
    GameInfo::IsNew.SetValue(false);
    // Stored before the load so that the battle scene finds the next level: 4 becomes 5.
    LevelManager::SetChoiceLevel(LevelManager::ChoiceLevel() + 1);
    SceneManager::LoadScene("GamePlay");
}

void WinDialog::OnShopClick() { SceneManager::LoadScene("Shop"); }

void WinDialog::RankingClick() { OpenLeaderboards(); }

RewardLines WinDialog::Lines() const {
    // The order follows the fields of RewardLines; both texts have one type, so swapping them
    // would compile and exchange the figures.
    return {LastObj.get(), DoubleObj.get(), lastCoinTxt.get(), DoubleCoinTxt.get()};
}
