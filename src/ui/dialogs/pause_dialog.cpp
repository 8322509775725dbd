/*
 * Freezes the battle behind a panel and thaws it on the way out. Show stops the clock and
 * activates the object, which runs OnEnable to pause the music and set LogicM::isPaused. OnDisable
 * reverses those two but leaves the time scale alone, so each exit handler must reset it itself.
 */
#include "ui/dialogs/pause_dialog.h"

#include <string>

#include "audio/sound_manager.h"
#include "core/if_alive.h"
#include "core/level_manager.h"
#include "core/logic_m.h"
#include "platform/app/scene_manager.h"
#include "platform/base/event_log.h"
#include "platform/object/game_object.h"
#include "platform/time/time.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "services/ad_manager_vantor.h"
#include "services/data_manager.h"
#include "ui/dialogs/open_leaderboards.h"

void PauseDialog::Awake() {
    if (resumeButton) resumeButton->onClick.Subscribe(this, &PauseDialog::OnResumeButtonClicked);
    if (RankingBtn) RankingBtn->onClick.Subscribe(this, &PauseDialog::OnRankingClicked);
    if (ShopBtn) ShopBtn->onClick.Subscribe(this, &PauseDialog::OnShopClick);
}

void PauseDialog::Show() {
    Time::SetTimeScale(0);
    gameObject()->SetActive(true);
}

void PauseDialog::OnEnable() {
    // The limit is inclusive: 2 battles played show nothing, 3 or more ask for an interstitial on
    // each opening.
    if (DataManager::Instance && DataManager::Instance->PlayTimes() >= InterstitialPlayTimes)
        IfAlive(&AdManagerVantor::ShowInsterstital);
    IfAlive(&SoundManager::PauseMusic);
    LogicM::isPaused = true;
    if (levelText) levelText->text = "Level " + std::to_string(LevelManager::CurrentLevel());
    EventLog::Emit("dialog", Json{{"name", "PauseDialog"}, {"coins", 0}});
}

void PauseDialog::OnDisable() {
    IfAlive(&SoundManager::ResumeMusic);
    LogicM::isPaused = false;
}

void PauseDialog::OnResumeButtonClicked() {
    Time::SetTimeScale(1);
    gameObject()->SetActive(false);
}

void PauseDialog::OnShopClick() {
    // Reset before loading, since the time scale is global and the shop would otherwise be entered
    // with it still at 0.
    Time::SetTimeScale(1);
    SceneManager::LoadScene("Shop");
}

void PauseDialog::HomeClicked() {
    Time::SetTimeScale(1);
    SceneManager::LoadScene("MainMenu");
}

void PauseDialog::OnRankingClicked() { OpenLeaderboards(); }
