/*
 * Runs the panel shown after a lost level: it pays the coins earned, offers rewarded videos for
 * doubling them or reviving, and leads on to a retry, the shop or the leaderboards. Show sets the
 * amounts and activates the panel, whose OnEnable sets the video buttons and starts the delayed
 * interstitial count. A video button only raises its flag in LogicM and asks for the video; the
 * matching CallBack method grants the reward. The fields coin and doublePaid_ carry the state from
 * Show to the doubling callback.
 */
#include "ui/dialogs/lose_dialog.h"

#include "audio/sound_manager.h"
#include "battle/enemy_manager_data.h"
#include "core/game_info.h"
#include "core/if_alive.h"
#include "core/level_manager.h"
#include "core/logic_m.h"
#include "platform/app/pref_store.h"
#include "platform/app/scene_manager.h"
#include "platform/base/event_log.h"
#include "platform/render/particle_system.h"
#include "platform/services/ads_service.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "services/ad_manager_vantor.h"
#include "ui/coins/number_format.h"
#include "ui/coins/stack_add_gold_controller.h"
#include "ui/dialogs/interstitial_cadence.h"
#include "ui/dialogs/open_leaderboards.h"
#include "ui/dialogs/watch_replay_button.h"
#include "ui/hud/gameplay_ui.h"

void LoseDialog::Awake() {
    if (refreshButton) refreshButton->onClick.Subscribe(this, &LoseDialog::OnRefreshButtonClicked);
    if (moreCoinButton) moreCoinButton->onClick.Subscribe(this, &LoseDialog::X2CoinClicked);
    if (reviveButton) reviveButton->onClick.Subscribe(this, &LoseDialog::RevivePlayer);
    if (shopButton) shopButton->onClick.Subscribe(this, &LoseDialog::OnShopClick);
    if (rankingBtn) rankingBtn->onClick.Subscribe(this, &LoseDialog::RankingClick);
    Lines().ShowSingle();
}

// Starts a fresh opening: clearing doublePaid_ lets the doubling be paid again, and coin keeps the
// amount for DoubleCoinsCallBack.
void LoseDialog::Show(int Coin) {
    coin = 0;
    doublePaid_ = false;
    if (MainPanel) MainPanel->SetActive(false);
    if (MailPanel1) MailPanel1->SetActive(false);
    coin = Coin;
    WatchReplayButton::RunEnded(gameObject(), "level", LevelManager::ChoiceLevel(), 0);
    // Activation runs OnEnable, which sets both video buttons by ad readiness, so the adjustments
    // for zero coins must come after this line or they would be overwritten.
    gameObject()->SetActive(true);
    // A lost level pays exactly the coins handed in: no bonus, no banner doubling.
    if (coinText) coinText->text = FormatN0(Coin);
    // Twice nothing is nothing: a defeat that earned no coins offers no doubling video at all, so
    // the one video on offer is the revive that can still help.
    if (coin == 0 && moreCoinButton) moreCoinButton->interactable = false;
    if (moreCoinButton) moreCoinButton->gameObject()->SetActive(coin > 0);
    // Must follow the line above, since it reads whether the doubling button is active.
    CentreReviveWhenAlone();
    // The coins go through the count-up queue rather than straight into the balance, so the coin
    // labels climb one by one.
    IfAlive(&StackAddGoldController::AddCoin, coin);
    EventLog::Emit("dialog", Json{{"name", "LoseDialog"}, {"coins", Coin}});
}

void LoseDialog::CentreReviveWhenAlone() {
    if (!reviveButton || !moreCoinButton) return;
    auto* revive = reviveButton->GetComponent<RectTransform>();
    auto* twice = moreCoinButton->GetComponent<RectTransform>();
    if (!revive || !twice) return;
    // The place is recorded once, before the first move. Taking it anew on each opening would
    // average an already centred position and let the button drift towards the doubling's place.
    if (!reviveHome_) reviveHome_ = revive->anchoredPosition();
    // Alone on its row the revive takes the row's middle, between its own place and the doubling's.
    const bool alone = !moreCoinButton->gameObject()->activeSelf();
    // With the revive at x 150 and the doubling at x -150, the lone revive goes to (150 - 150) *
    // 0.5 = 0; its height stays the same. When both are shown it returns to the recorded place.
    revive->SetAnchoredPosition(alone ? Vector2{(reviveHome_->x + twice->anchoredPosition().x) * 0.5f, reviveHome_->y}
                                      : *reviveHome_);
}

void LoseDialog::OnEnable() {
    // Decided once per opening.
    const bool ready = Advertisement::Get().IsReady("rewardedVideo");
    if (moreCoinButton) moreCoinButton->interactable = ready;
    if (reviveButton) reviveButton->interactable = ready;
    StartRoutine(ShowAds());
}

Routine LoseDialog::ShowAds() {
    // The wait keeps the interstitial from covering the panel the moment it opens.
    co_await RealSeconds(1.5f);
    AdvanceInterstitialCadence(InterstitialEvery);
}

// Nothing is paid here. The flag is raised before the video is requested, and the coins come only
// with DoubleCoinsCallBack.
void LoseDialog::X2CoinClicked() {
    IfAlive(&SoundManager::PlayClickSound);
    LogicM::isDoubleCoinsLose = true;
    IfAlive(&AdManagerVantor::ShowRewardedVideo);
}

void LoseDialog::DoubleCoinsCallBack() {
    // Pays at most once per Show: a repeated callback stops here, and the button is switched off
    // below as well.
    if (doublePaid_) return;
    doublePaid_ = true;
    Lines().ShowDoubled(coin, &PayThroughCountUp);
    if (moreCoinButton) moreCoinButton->interactable = false;
}

void LoseDialog::RevivePlayer() {
    // The video asked for now pays the revive alone: a doubling whose video was skipped is not
    // paid by it.
    LogicM::isDoubleCoinsLose = false;
    LogicM::isRevive = true;
    IfAlive(&SoundManager::PlayClickSound);
    IfAlive(&AdManagerVantor::ShowRewardedVideo);
}

// Clears the request flag first, so the same revive is not left pending, then switches the button
// off for the rest of this opening.
void LoseDialog::RevivePlayerCallBack() {
    LogicM::isRevive = false;
    if (reviveButton) reviveButton->interactable = false;
    // The revive mark and the raised game count are set before ReplayClick, so that whatever the
    // replay starts can already read them.
    if (EnemyManagerData* data = EnemyManagerData::Instance.get()) {
        data->isRevive = true;
        data->gameCount += 1;
    }
    IfAlive(&GameplayUI::ReplayClick);
}

void LoseDialog::OnRefreshButtonClicked() {
    // Set before the scene is loaded, so the new GamePlay scene finds IsNew already false.
    GameInfo::IsNew.SetValue(false);
    SceneManager::LoadScene("GamePlay");
}

void LoseDialog::OnShopClick() { SceneManager::LoadScene("Shop"); }

void LoseDialog::RankingClick() { OpenLeaderboards(); }

// Built anew on each call from the current references. The result holds bare pointers, so use it
// at once and do not store it.
RewardLines LoseDialog::Lines() const {
    return {LastObj.get(), DoubleObj.get(), lastCoinTxt.get(), DoubleCoinTxt.get()};
}

void LoseDialog::PlayParticle() {
    // A burst that is still playing is left to finish, so repeated calls do not restart it.
    if (particleSystem && !particleSystem->isPlaying()) particleSystem->Play();
}
