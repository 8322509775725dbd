/*
 * Settles an endless run: Show credits the coins for the waves reached, and the buttons then offer
 * a video reward or a way out. The video buttons pay nothing themselves; they set flags in LogicM
 * that say what the reward is for, ask for the video, and leave the payout to DoubleCoinsCallBack
 * or RevivePlayerCallBack. The exits differ in what they do to the wave counter: replay sets it to
 * 0, while a revive keeps it.
 */
#include "endless/endless_dialog.h"

#include "audio/sound_manager.h"
#include "battle/enemy_manager_data.h"
#include "core/game_info.h"
#include "core/if_alive.h"
#include "core/logic.h"
#include "core/logic_m.h"
#include "core/saturating_add.h"
#include "platform/app/scene_manager.h"
#include "platform/base/event_log.h"
#include "platform/services/ads_service.h"
#include "platform/time/time.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "services/ad_manager_vantor.h"
#include "services/ads_manager.h"
#include "ui/coins/number_format.h"
#include "ui/dialogs/open_leaderboards.h"
#include "ui/dialogs/watch_replay_button.h"

using Qarvel::ADS::AdsManager;
using Qarvel::ADS::RewardType;

namespace {
// Adds with saturation, so a balance near the integer limit stops there instead of wrapping to a
// negative one.
void AddCoins(int amount) { GameInfo::COIN.SetValue(SaturatingAdd(GameInfo::COIN.Value(), amount)); }
}  // namespace

void EndlessDialog::Awake() {
    if (shopButton) shopButton->onClick.Subscribe(this, &EndlessDialog::OnShopButtonClicked);
    if (replayButton) replayButton->onClick.Subscribe(this, &EndlessDialog::OnReplayButtonClicked);
    if (x2Button) x2Button->onClick.Subscribe(this, &EndlessDialog::OnX2ButtonClicked);
    if (homeButton) homeButton->onClick.Subscribe(this, &EndlessDialog::OnHomeButtonClicked);
    if (reviveButton) reviveButton->onClick.Subscribe(this, &EndlessDialog::RevivePlayer);
    if (rankingBtn) rankingBtn->onClick.Subscribe(this, &EndlessDialog::RankingClick);
    Lines().ShowSingle();
}

void EndlessDialog::OnEnable() {
    // A video button that could only fail stays off; decided once per opening.
    const bool ready = Advertisement::Get().IsReady("rewardedVideo");
    if (x2Button) x2Button->interactable = ready;
    if (reviveButton) reviveButton->interactable = ready;
}

void EndlessDialog::OnDisable() { AdsManager::OnRewarded.Unsubscribe(this, &EndlessDialog::AdsManager_OnRewarded); }

void EndlessDialog::Show() {
    AllCoin = 0;
    // Each opening makes a new payment, so the doubling becomes available again with it.
    doublePaid_ = false;
    for (GameObject* panel : {MainPanel.get(), MainPanel1.get(), MainPanel2.get()})
        if (panel) panel->SetActive(false);
    // Activation runs OnEnable, which sets x2Button from the video's readiness. The switch-off for
    // a zero payment further down must therefore come after this line, or it would be overwritten.
    gameObject()->SetActive(true);
    // Slow motion or the pause may have lowered it.
    Time::SetTimeScale(1);
    // Wave 15 pays 31 x 15 = 465 coins; a run that ended before its first wave pays 0.
    AllCoin = CoinsPerWave * GameInfo::EndlessWave.Value();
    WatchReplayButton::RunEnded(gameObject(), "endless", GameInfo::EndlessWave.Value(), GameInfo::EndlessWave.Value());
    if (coinText) coinText->text = FormatN0(AllCoin);
    if (AllCoin == 0 && x2Button) x2Button->interactable = false;  // twice nothing is nothing
    AddCoins(AllCoin);
    Coin = AllCoin;
    EventLog::Emit("dialog", Json{{"name", "EndlessDialog"}, {"coins", AllCoin}});
}

void EndlessDialog::OnX2ButtonClicked() {
    Time::SetTimeScale(1);
    IfAlive(&SoundManager::PlayClickSound);
    LogicM::isDoubleCoinsEndless = true;
    IfAlive(&AdManagerVantor::ShowRewardedVideo);
}

void EndlessDialog::DoubleCoinsCallBack() {
    // A repeated reward callback for the same opening ends here, before any coins are added.
    if (doublePaid_) return;
    doublePaid_ = true;
    Lines().ShowDoubled(AllCoin, &AddCoins);
    if (x2Button) x2Button->interactable = false;
}

void EndlessDialog::AdsManager_OnRewarded(RewardType) { AddCoins(Coin); }

void EndlessDialog::RevivePlayer() {
    // The video asked for now pays the revive alone: a doubling whose video was skipped is not
    // paid by it.
    LogicM::isDoubleCoinsEndless = false;
    // isLoadingEndless marks the revive as one for this dialog rather than for the adventure; both
    // flags are set before the video is requested.
    LogicM::isRevive = true;
    LogicM::isLoadingEndless = true;
    IfAlive(&SoundManager::PlayClickSound);
    IfAlive(&AdManagerVantor::ShowRewardedVideo);
}

void EndlessDialog::RevivePlayerCallBack() {
    // Lowered before the scene changes: a flag left set would send a later adventure revive to the
    // endless dialog.
    LogicM::isRevive = false;
    LogicM::isLoadingEndless = false;
    if (reviveButton) reviveButton->interactable = false;
    // Without an EnemyManagerData there is nothing to mark, but the run still continues.
    if (EnemyManagerData* data = EnemyManagerData::Instance.get()) {
        data->isRevive = true;
        data->gameCount += 1;
    }
    ContinueRun();
}

// The counter is left alone and the endless scene adds 1 when it starts a wave, so a fighter who
// fell in wave 7 goes on with wave 8. Being static, it resets the time scale itself instead of
// relying on Show having run.
void EndlessDialog::ContinueRun() {
    Time::SetTimeScale(1);
    SceneManager::LoadScene("Endless");
}

void EndlessDialog::OnReplayButtonClicked() {
    Time::SetTimeScale(1);
    // Reset before the load, so the new run starts at wave 1.
    GameInfo::EndlessWave.SetValue(0);
    SceneManager::LoadScene("Endless");
    Logic::IsEndLess = true;
}

void EndlessDialog::OnShopButtonClicked() {
    SceneManager::LoadScene("Shop");
    Time::SetTimeScale(1);
}

void EndlessDialog::OnHomeButtonClicked() {
    Time::SetTimeScale(1);
    GoMainMenu();
}

void EndlessDialog::GoMainMenu() { SceneManager::LoadScene("MainMenu"); }

void EndlessDialog::RankingClick() { OpenLeaderboards(); }

// Built anew on each call from the current references. The order matters: both objects first, then
// both texts, single before doubled; swapping two of the same type would still compile and show
// the wrong line.
RewardLines EndlessDialog::Lines() const {
    return {LastObj.get(), DoubleObj.get(), lastCoinTxt.get(), DoubleCoinTxt.get()};
}
