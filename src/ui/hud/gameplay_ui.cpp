/*
 * Ties the battle scene's buttons, dialogs and back key together. Awake publishes the shared
 * Instance, through which other code can open the result dialogs or show coins rising. Pausing
 * passes through OnPauseButtonClicked, which refuses once EndDecided has been called. GoShop and
 * GoMainMenu only raise a LogicM flag and trigger the loading animation, while ReplayClick loads
 * the scene itself.
 */
#include "ui/hud/gameplay_ui.h"

#include <string>

#include "core/game_info.h"
#include "core/logic_m.h"
#include "core/saturating_add.h"
#include "platform/animation/animator.h"
#include "platform/app/scene_manager.h"
#include "platform/input/input.h"
#include "platform/time/time.h"
#include "platform/time/tweens.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "services/score_board_panel.h"

void GameplayUI::Awake() {
    Instance = this;
    if (pauseButton) pauseButton->onClick.Subscribe(this, &GameplayUI::OnPauseButtonClicked);
    if (coinEffectText) {
        // Taken before any rise moves the label, as both coin effects start from here.
        StartCoinEffectPos = coinEffectText->transform().position();
        coinEffectText->gameObject()->SetActive(false);
    }
    if (!GameInfo::IsNew.Value()) BackButtonOut();
    // A flag raised by GoShop or GoMainMenu on an earlier visit must not carry over into this one.
    LogicM::ClearLoadingFlags();
    LogicM::isPaused = false;
}

void GameplayUI::OnDestroy() {
    // Clears the pointer only if it is still this object; a newer GameplayUI may already have
    // replaced it.
    if (Instance.get() == this) Instance = nullptr;
}

void GameplayUI::ShowWinDialog(int coin) {
    if (winDialog) winDialog->Show(coin);
}

void GameplayUI::ShowLoseDialog(int coin) {
    if (loseDialog) loseDialog->Show(coin);
}

void GameplayUI::ShowMapSelectDialog(bool show) {
    if (selectMapDialog) selectMapDialog->gameObject()->SetActive(show);
}

void GameplayUI::OnPauseButtonClicked() {
    if (endDecided_) return;
    if (pauseDialog) pauseDialog->Show();
}

void GameplayUI::EndDecided() { endDecided_ = true; }

void GameplayUI::Update() {
    if (Input::GetKeyDown(KeyCode::Escape)) OnBackKey();
}

// Handles the topmost thing first and stops there: score board, level select, open pause panel,
// then pausing. The first two respond even after the end is decided.
void GameplayUI::OnBackKey() {
    // The score server's boards lie over everything else: the back key closes them first.
    if (ScoreBoardPanel::Instance) {
        ScoreBoardPanel::Instance->Close();
        return;
    }
    // From the level select the back key leads to the menu.
    if (selectMapDialog && selectMapDialog->gameObject()->activeSelf()) {
        BackButtonClick();
        return;
    }
    if (!pauseDialog || endDecided_) return;
    if (pauseDialog->gameObject()->activeSelf()) {
        pauseDialog->OnResumeButtonClicked();
        return;
    }
    // A result dialog owns the screen until its scene is left.
    const bool resultOpen =
        (winDialog && winDialog->gameObject()->activeSelf()) || (loseDialog && loseDialog->gameObject()->activeSelf());
    if (!resultOpen) OnPauseButtonClicked();
}

void GameplayUI::GoShop() {
    LogicM::isLoadingUpgradeMain = true;
    if (LoadingAnimator) LoadingAnimator->SetTrigger("On");
}

void GameplayUI::GoMainMenu() {
    LogicM::isLoadingHome = true;
    if (LoadingAnimator) LoadingAnimator->SetTrigger("On");
}

void GameplayUI::BackButtonClick() { GoMainMenu(); }

void GameplayUI::BackButtonOut() {
    if (backButtonGo) backButtonGo->SetActive(false);
}

void GameplayUI::ReplayClick() {
    Time::SetTimeScale(1);
    // Awake reads this after the reload and hides the back button.
    GameInfo::IsNew.SetValue(false);
    SceneManager::LoadScene("GamePlay");
}

void GameplayUI::AddCoinWithEffect(int Coin) {
    if (!coinEffectText) return;
    Text* label = coinEffectText.get();
    label->gameObject()->SetActive(true);
    label->text = "+" + std::to_string(Coin);
    label->transform().SetPosition(StartCoinEffectPos);
    // SetRelative makes 20 an offset: from a start at y 100 the label rises to 120.
    DOMoveY(label->transform(), 20, 0.4f).SetRelative().OnComplete([this, Coin] {
        // The balance is read when the label lands, so coins earned during the 0.4 seconds are
        // kept.
        GameInfo::COIN.SetValue(SaturatingAdd(GameInfo::COIN.Value(), Coin));
        if (coinEffectText) coinEffectText->gameObject()->SetActive(false);
    });
}

// Same motion as AddCoinWithEffect, but GameInfo::COIN is left alone, so it suits coins credited
// by other means.
void GameplayUI::ShowCoinRise(int coin) {
    if (!coinEffectText) return;
    Text* label = coinEffectText.get();
    label->gameObject()->SetActive(true);
    label->text = "+" + std::to_string(coin);
    label->transform().SetPosition(StartCoinEffectPos);
    DOMoveY(label->transform(), 20, 0.4f).SetRelative().OnComplete([this] {
        if (coinEffectText) coinEffectText->gameObject()->SetActive(false);
    });
}
