#include "battle/game_manager.h"

#include "audio/sound_manager.h"
#include "battle/battle_street.h"
#include "battle/camera_follow.h"
#include "battle/enemy_manager.h"
#include "battle/enemy_manager_data.h"
#include "battle/player.h"
#include "battle/slow_motion_manager.h"
#include "boss/boss_player.h"
#include "boss/boss_scene_controller.h"
#include "core/dispatcher.h"
#include "core/game_info.h"
#include "core/if_alive.h"
#include "core/level_manager.h"
#include "core/logic_m.h"
#include "core/saturating_add.h"
#include "core/store_keys.h"
#include "core/util_task.h"
#include "platform/animation/animator.h"
#include "platform/animation/skeleton_graphic.h"
#include "platform/app/pref_store.h"
#include "platform/base/event_log.h"
#include "platform/base/log.h"
#include "platform/ui/text.h"
#include "services/data_manager.h"
#include "ui/coins/top_ui_drop.h"
#include "ui/hud/gameplay_ui.h"

using Qarvel::Patterns::Dispatcher;
using Qarvel::Patterns::EventID;

void GameManager::Awake() {
    Instance = this;
    Dispatcher::RegisterListener(EventID::EnemyDead, this, &GameManager::OnEnemyDead);
}

void GameManager::OnDestroy() {
    Dispatcher::RemoveListener(EventID::EnemyDead, this, &GameManager::OnEnemyDead);
    // A revive granted in this attempt shows as one more revive used (or as the mark set on an
    // attempt that began without one); the scene is then left for the revive's own reload. Left
    // any other way (home, shop, the next level), a revive in progress would
    // carry its wave or boss health into a fresh level.
    if (EnemyManagerData* waves = EnemyManagerData::Instance.get()) {
        const bool reviveGranted = waves->gameCount != revivesAtStart_ || (!reviveAtStart_ && waves->isRevive);
        if (!reviveGranted) waves->isRevive = false;
    }
    if (introSubscribed_ && skeGraphicReady && skeGraphicReady->state())
        skeGraphicReady->state()->OnComplete.Unsubscribe(this, &GameManager::OnIntroComplete);
    if (Instance.get() == this) Instance = nullptr;
}

void GameManager::Start() {
    revivesAtStart_ = EnemyManagerData::GetOrCreate()->gameCount;
    reviveAtStart_ = EnemyManagerData::GetOrCreate()->isRevive;
    if (PrefStore::GetInt(StoreKeys::FirstTime) == 0) {
        IfAlive(&GameplayUI::ShowMapSelectDialog, false);
        StartGame();
        IfAlive(&GameplayUI::BackButtonOut);
        PrefStore::SetInt(StoreKeys::FirstTime, 1);
    } else if (GameInfo::IsNew.Value()) {
        IfAlive(&GameplayUI::ShowMapSelectDialog, true);
    } else {
        IfAlive(&SoundManager::ResumeMusic);
        IfAlive(&GameplayUI::ShowMapSelectDialog, false);
        StartGame();
    }
    SetReadyText("GET READY");
    if (skeGraphicReady && skeGraphicReady->state() && !introSubscribed_) {
        skeGraphicReady->state()->OnComplete.Subscribe(this, &GameManager::OnIntroComplete);
        introSubscribed_ = true;
    }
}

// Runs on real time and matches IntroText: 1.5 s plus 0.2 s gives the 1.7 s of IntroLength, so the
// fight starts about when the battle music does.
Routine GameManager::IntroWithoutBanner() {
    // Without a playable banner nothing would ever start the fight; its authored length stands in.
    co_await RealSeconds(IntroLength);
    OnIntroComplete("");
}

void GameManager::StartGame() {
    IfAlive(&SoundManager::PauseMusic);
    if (player) player->transform().SetPosition({transform().position().x, BattleStreet::GroundY, 0});
    if (skeGraphicReady) skeGraphicReady->Unfreeze();
    IfAlive(&SoundManager::PlayReadyGo1);
    ReadyTrigger();
    StartRoutine(IntroText());
    if (!skeGraphicReady || !skeGraphicReady->state()) StartRoutine(IntroWithoutBanner());
}

Routine GameManager::IntroText() {
    co_await RealSeconds(1.5f);
    IfAlive(&SoundManager::PlayReadyGo2);
    SetReadyText("FIGHT!");
    if (ReadyAnimator) ReadyAnimator->Rebind();
    ReadyTrigger();
    co_await RealSeconds(0.2f);
    if (SoundManager::Instance) {
        SoundManager::Instance->ResumeMusic();
        if (IsBossLevel(LevelManager::ChoiceLevel()))
            SoundManager::Instance->PlayBossBackgroundMusic();
        else
            SoundManager::Instance->PlayEnemyBackgroundMusic();
    }
}

void GameManager::SetReadyText(const char* text) {
    if (!ReadyAnimator) return;
    if (auto* label = ReadyAnimator->gameObject()->GetComponent<Text>()) label->text = text;
}

void GameManager::ReadyTrigger() {
    if (ReadyAnimator) ReadyAnimator->SetTrigger("On");
}

void GameManager::OnIntroComplete(const std::string&) {
    // The banner's animation may be authored to loop; the fight begins at its first completion.
    if (introDone_) return;
    introDone_ = true;
    IfAlive(&CameraFollow::StartFollow);
    const int level = LevelManager::ChoiceLevel();
    const bool boss = IsBossLevel(level);
    // Stars count the revives of one level: a fresh start (not a revive) begins at none, in the
    // street and in the duel alike.
    EnemyManagerData* waves = EnemyManagerData::GetOrCreate();
    if (!waves->isRevive) waves->gameCount = 0;
    revivesAtStart_ = waves->gameCount;
    EventLog::Emit("level_start", Json{{"level", level}, {"boss", boss}});
    if (!boss) {
        bool playable = true;
        if (EnemyManager* em = EnemyManager::Instance.get()) {
            playable = em->LoadWave(level);
            if (playable) {
                em->GenerateWaves();
                em->CreateWave();
            }
        }
        EnemyDeadCount = 0;
        if (!playable) {
            // No enemy could ever come, so the level would never end: it ends now, lost, and the
            // player keeps the way back through the lose dialog.
            Log::Error("GameManager: level " + std::to_string(level) + " cannot be played; it ends at once");
            IsGameStarted = true;
            Lose();
            return;
        }
        if (player) player->SetEnabled(true);
        if (bossPlayer) bossPlayer->SetEnabled(false);
    } else {
        if (player) player->SetEnabled(false);
        if (bossPlayer) bossPlayer->SetEnabled(true);
        if (bossSceneController) bossSceneController->StartBossGame();
    }
    IsGameStarted = true;
    IfAlive(&TopUIDrop::Show);
}

void GameManager::OnEnemyDead(Object* enemy) {
    Soul += 1;
    EnemyDeadCount += 1;
    lastCounted_ = enemy;
    countedAny_ = true;
    if (PrefStore::GetInt(StoreKeys::IsSlow) != 0 && !LogicM::isPaused && SlowMotionManager::Instance)
        SlowMotionManager::Instance->_SlowOnHit();
    if (EnemyManager::Instance && EnemyDeadCount == EnemyManager::Instance->EnemyNumber) Win();
    PrefStore::SetInt(StoreKeys::KillEnemies, SaturatingAdd(PrefStore::GetInt(StoreKeys::KillEnemies), 1));
    PrefStore::Save();
    if (winOnCount_ && clearedBy_.get() == enemy) {
        winOnCount_ = false;
        Win();
    }
}

void GameManager::OnLastWaveCleared(Object* lastKill) {
    // Both managers hear every death on the bus, in the order they registered; the wave's end may
    // arrive before this manager has counted the kill that caused it.
    if (countedAny_ && lastCounted_.get() == lastKill) {
        Win();
        return;
    }
    clearedBy_ = lastKill;
    winOnCount_ = true;
}

void GameManager::Win() { Finish(true); }
void GameManager::Lose() { Finish(false); }

void GameManager::Finish(bool won) {
    // A level ends once: the last wave's clearance and an authored kill count can both call Win,
    // and a second report would raise the level twice and open a second dialog.
    if (IsEnd) return;
    IfAlive<EnemyManagerData>([](EnemyManagerData& waves) { waves.isRevive = false; });
    IfAlive(&DataManager::AddPlayTimes, 1);
    IsEnd = true;
    IfAlive(&GameplayUI::EndDecided);
    coins = Soul * CoinsPerKill;
    const int coin = coins;
    if (won && LevelManager::ChoiceLevel() == LevelManager::CurrentLevel())
        LevelManager::SetCurrentLevel(LevelManager::CurrentLevel() + 1);
    EventLog::Emit("level_end", Json{{"result", won ? "win" : "lose"}, {"coins", coin}});
    UtilTask::Schedule(
        this,
        [won, coin] {
            if (SoundManager::Instance) {
                SoundManager::Instance->PauseMusic();
                if (won)
                    SoundManager::Instance->PlayWinGame();
                else
                    SoundManager::Instance->PlayLoseGame();
            }
            if (!GameplayUI::Instance) return;
            if (won && GameplayUI::Instance->winDialog) GameplayUI::Instance->winDialog->Show(coin);
            if (!won && GameplayUI::Instance->loseDialog) GameplayUI::Instance->loseDialog->Show(coin);
        },
        ResultDelay);
}
