/*
 * Drives a boss duel as a chain of events. StartBossGame sets up the boss, refuses a duel that
 * cannot be played, subscribes the handlers and starts the entrance, whose end schedules the first
 * row of arrows. A completed row makes the player attack and a failed one makes the boss attack;
 * the end of either attack loads the next row. The boss's death leads to ShowWin and the loss of
 * the last heart to ShowLose. Handlers share currentBoss, which is cleared on a win, and
 * AttackCorrect, which sets the reward.
 */
#include "boss/boss_scene_controller.h"

#include <cmath>

#include "audio/sound_manager.h"
#include "battle/enemy_manager_data.h"
#include "boss/boss_controller.h"
#include "boss/boss_player.h"
#include "boss/duel_fault.h"
#include "boss/wave_ui.h"
#include "core/if_alive.h"
#include "core/level_manager.h"
#include "core/util_task.h"
#include "platform/base/event_log.h"
#include "platform/base/log.h"
#include "platform/input/input.h"
#include "ui/hud/gameplay_ui.h"
#include "ui/hud/progress_bar.h"

int BossSceneController::HealthForLevel(int level) {
    // Rounds to nearest instead of truncating: level 11 gives 10 + 6.6 = 16.6, so 17 points.
    return static_cast<int>(std::lround(HealthAtLevelZero + HealthPerLevel * static_cast<float>(level)));
}

int BossSceneController::SideOf(float x) { return Input::SideOf(x); }

void BossSceneController::InitBoss() {
    const int level = LevelManager::ChoiceLevel();
    const int index = BossIndexForLevel(level);
    // With too short a list currentBoss keeps its earlier value, normally null, which
    // StartBossGame then treats as a lost duel. Level 25 gives 25 / 10 = 2, an even number, so
    // index 0.
    if (static_cast<int>(bosses.size()) > index) currentBoss = bosses[static_cast<size_t>(index)];
    const int max = HealthForLevel(level);
    EnemyManagerData* data = EnemyManagerData::GetOrCreate();
    // On a revive the health left in EnemyManagerData is kept, so the boss resumes wounded; the
    // maximum still comes from the level.
    if (!data->isRevive) data->health = max;
    if (currentBoss) {
        currentBoss->healthMax = max;
        currentBoss->SetHealth(data->health);
    }
    IfAlive(&ProgressBar::SetProgressBarForBoss, 0, 1);
    EventLog::Emit("boss_start", Json{{"boss", index}, {"health", data->health}, {"max", max}});
}

void BossSceneController::StartBossGame() {
    InitBoss();
    if (!currentBoss) {
        Log::Error("BossSceneController: no boss for level " + std::to_string(LevelManager::ChoiceLevel()));
        LoseUnplayable();
        return;
    }
    // Bosses are placed inactive, so this one is switched on before DuelFault looks at its
    // skeleton.
    currentBoss->gameObject()->SetActive(true);
    if (const std::string fault = DuelFault(currentBoss.get(), player.get(), waveUI.get()); !fault.empty()) {
        Log::Error("BossSceneController: " + fault + "; the duel cannot be played and ends");
        LoseUnplayable();
        return;
    }
    if (bossUI) bossUI->SetActive(true);
    // These two handlers are attached before StartAppear, so an entrance that ends at once is
    // still heard.
    currentBoss->AppearDone.Subscribe(this, &BossSceneController::BossAnimationController_AppearDone);
    currentBoss->OnAttackComplete.Subscribe(this, &BossSceneController::BossAnimationController_OnAttackComplete);
    currentBoss->StartAppear();
    WaveUI::OnInputFail.Subscribe(this, &BossSceneController::WaveUI_OnInputFail);
    WaveUI::OnInputComplete.Subscribe(this, &BossSceneController::WaveUI_OnInputComplete);
    BossPlayer::OnAttackComplete.Subscribe(this, &BossSceneController::BossPlayer_OnAttackComplete);
    // The static events outlive this controller. The flag tells OnDestroy to detach from them, and
    // it stays false when the duel was refused above.
    staticSubscribed_ = true;
    currentBoss->OnDead.Subscribe(this, &BossSceneController::CurrentBoss_OnDead);
}

// Runs before any handler is attached, so no attack has been counted and the reward is 0 * 20 + 20
// = 20 coins.
void BossSceneController::LoseUnplayable() {
    if (bossUI) bossUI->SetActive(false);
    ShowLose();
}

void BossSceneController::BossAnimationController_AppearDone() {
    UtilTask::Schedule(
        this,
        [this] {
            isBossAppered = true;
            IfAlive(&SoundManager::PlayWaveQuicklySound);
            if (waveUI) waveUI->Run();
        },
        StartDelay);
}

void BossSceneController::WaveUI_OnInputComplete() {
    if (!player) return;
    player->Attack();
    player->IdleAni();
}

void BossSceneController::BossPlayer_OnAttackComplete() {
    // After CurrentBoss_OnDead has cleared currentBoss, an attack that ends late is neither
    // counted nor followed by a new row.
    if (!currentBoss) return;
    AttackCorrect += 1;
    // No new row at zero health: the win itself is handled by CurrentBoss_OnDead.
    if (currentBoss->Health() <= 0) {
        Log::Info("WINNNNNNNNNN!");
        return;
    }
    if (waveUI) waveUI->LoadNewWave();
}

void BossSceneController::WaveUI_OnInputFail() {
    if (!currentBoss || !player) return;
    // Health is read before the attack takes its heart: with 2 hearts the duel goes on, with 1
    // this attack is the final one.
    const bool isEnd = player->Health() < 2;
    currentBoss->Attack(isEnd);
    if (isEnd) {
        // The last heart goes with this attack: the duel is lost from here on.
        IfAlive(&GameplayUI::EndDecided);
        if (bossUI) bossUI->SetActive(false);
        // ShowLose adds its own ResultDelay, so the dialog opens 2 + 1.8 = 3.8 seconds after the
        // last failure.
        UtilTask::Schedule(
            this, [this] { ShowLose(); }, LoseDelay);
    }
}

void BossSceneController::BossAnimationController_OnAttackComplete() {
    // The heart of this attack is taken right after this event.
    if (player && player->Health() > 0 && waveUI) waveUI->LoadNewWave();
}

void BossSceneController::CurrentBoss_OnDead() {
    IfAlive(&ProgressBar::SetProgressBarForBoss, 1, 1);
    if (bossUI) bossUI->SetActive(false);
    ShowWin();
    // Must come before currentBoss is cleared, because UnsubscribeBoss returns early on null. The
    // later call from OnDestroy then finds nothing to do.
    UnsubscribeBoss();
    currentBoss = nullptr;
}

void BossSceneController::UnsubscribeBoss() {
    if (!currentBoss) return;
    currentBoss->AppearDone.Unsubscribe(this, &BossSceneController::BossAnimationController_AppearDone);
    currentBoss->OnAttackComplete.Unsubscribe(this, &BossSceneController::BossAnimationController_OnAttackComplete);
    currentBoss->OnDead.Unsubscribe(this, &BossSceneController::CurrentBoss_OnDead);
}

void BossSceneController::ShowWin() {
    // Clearing the revive mark makes the next InitBoss start from full health; ShowLose does the
    // same.
    IfAlive<EnemyManagerData>([](EnemyManagerData& waves) { waves.isRevive = false; });
    IfAlive(&GameplayUI::EndDecided);
    // Only a win on the furthest level moves progress on: with CurrentLevel 20, beating level 20
    // gives 21, while replaying level 10 leaves it at 20.
    if (LevelManager::ChoiceLevel() == LevelManager::CurrentLevel())
        LevelManager::SetCurrentLevel(LevelManager::CurrentLevel() + 1);
    // Fixed now and captured by value, so the dialog shows the count as it stood when the duel was
    // decided: 16 attacks give 16 * 20 + 20 = 340.
    const int coin = AttackCorrect * CoinsPerAttack + BaseCoins;
    UtilTask::Schedule(
        this,
        [coin] {
            IfAlive(&GameplayUI::ShowWinDialog, coin);
            IfAlive(&SoundManager::PlayWinGame);
        },
        ResultDelay);
}

void BossSceneController::ShowLose() {
    IfAlive<EnemyManagerData>([](EnemyManagerData& waves) { waves.isRevive = false; });
    IfAlive(&GameplayUI::EndDecided);
    // A loss pays by the same formula as a win, so 5 counted attacks give 120 coins, but
    // CurrentLevel is left alone.
    const int coin = AttackCorrect * CoinsPerAttack + BaseCoins;
    UtilTask::Schedule(
        this,
        [coin] {
            IfAlive(&GameplayUI::ShowLoseDialog, coin);
            IfAlive(&SoundManager::PlayLoseGame);
        },
        ResultDelay);
}

void BossSceneController::Update() {
    if (Input::touchCount() > 0) {
        const Touch t = Input::GetTouch(0);
        // A touch that begins on a UI element ends this frame's input handling, arrow keys
        // included, so pressing a button does not also enter an arrow.
        if (t.phase == TouchPhase::Began && EventSystem::IsPointerOverGameObject(t.fingerId)) return;
    }
    if (isGameOver && !isBossAppered) return;
    if (waveUI) {
        // The desktop's arrow keys stand for taps on the two screen halves.
        for (int keySide : {-1, 1})
            if (Input::GetSideKeyDown(keySide)) waveUI->PlayerInput(keySide);
    }
    if (!Input::GetMouseButtonDown(0) || EventSystem::IsPointerOverGameObject()) return;
    // Taps that come before the first row runs need no check here, since PlayerInput ignores them
    // while the panel is stopped.
    if (waveUI) waveUI->PlayerInput(SideOf(Input::mousePosition().x));
}

void BossSceneController::OnDestroy() {
    UnsubscribeBoss();
    if (staticSubscribed_) {
        WaveUI::OnInputComplete.Unsubscribe(this, &BossSceneController::WaveUI_OnInputComplete);
        WaveUI::OnInputFail.Unsubscribe(this, &BossSceneController::WaveUI_OnInputFail);
        BossPlayer::OnAttackComplete.Unsubscribe(this, &BossSceneController::BossPlayer_OnAttackComplete);
        staticSubscribed_ = false;
    }
}
