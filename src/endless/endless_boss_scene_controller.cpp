/*
 * Drives the duel as a loop of signals. Start queues the bosses chosen by the wave counter, and
 * StartBossGame brings on the front one. Its entrance leads to the first arrows, a completed row
 * makes the fighter attack, and the end of that attack loads the next row while the boss stands. A
 * death brings on the next queued boss or, with none left, schedules the return to the run. Loss
 * reports come by several routes and meet in ShowLose. The BossPlayer and WaveUI signals are
 * static, so what Start subscribes OnDestroy must undo.
 */
#include "endless/endless_boss_scene_controller.h"

#include <string>

#include "audio/sound_manager.h"
#include "battle/enemy_manager_data.h"
#include "boss/boss_controller.h"
#include "boss/boss_player.h"
#include "boss/boss_scene_controller.h"
#include "boss/duel_fault.h"
#include "boss/wave_ui.h"
#include "core/game_info.h"
#include "core/util_task.h"
#include "endless/endless_dialog.h"
#include "platform/app/scene_manager.h"
#include "platform/base/event_log.h"
#include "platform/base/log.h"
#include "platform/base/random.h"
#include "platform/input/input.h"

namespace {
// Looked up at each use, because the delayed callbacks below run later and must test the instance
// as it is then.
SoundManager* Sound() { return SoundManager::Instance.get(); }
}  // namespace

// Below wave 75 a single boss alternates by block of 15: wave 15 gives 15 / 15 = 1, odd, so index
// 1; wave 30 gives 2, even, so index 0. From 75 on both are fought, index 0 first.
std::vector<int> EndlessBossSceneController::BossOrderForWave(int wave) {
    if (wave >= 75) return {0, 1};
    return {(wave / 15) % 2 == 1 ? 1 : 0};
}

void EndlessBossSceneController::Start() {
    // One heart makes the first failure final: WaveUI_OnInputFail treats health below 2 as the
    // end.
    if (bossPlayer) bossPlayer->SetHealth(1);
    BossPlayer::OnAttackComplete.Subscribe(this, &EndlessBossSceneController::BossPlayer_OnAttackComplete);
    BossPlayer::OnBossPlayerDead.Subscribe(this, &EndlessBossSceneController::BossPlayer_OnBossPlayerDead);
    WaveUI::OnInputComplete.Subscribe(this, &EndlessBossSceneController::WaveUI_OnInputComplete);
    WaveUI::OnInputFail.Subscribe(this, &EndlessBossSceneController::WaveUI_OnInputFail);
    staticSubscribed_ = true;

    for (int index : BossOrderForWave(GameInfo::EndlessWave.Value())) {
        // A missing boss is logged and left out, so the duel goes on with those that remain.
        if (index >= static_cast<int>(bossControllers.size()) || !bossControllers[static_cast<size_t>(index)]) {
            Log::Error("EndlessBossSceneController: no boss " + std::to_string(index));
            continue;
        }
        Ref<BossController> boss = bossControllers[static_cast<size_t>(index)];
        boss->DisplayAvatar();
        bossQueue.push_back(boss);
    }
    StartBossGame();
    if (Sound()) Sound()->PlayBossBackgroundMusic();
}

void EndlessBossSceneController::StartBossGame() {
    if (bossQueue.empty()) return;
    currentBoss = bossQueue.front();
    bossQueue.pop_front();
    if (!currentBoss) return;
    const int wave = GameInfo::EndlessWave.Value();
    // The wave half is an integer division: wave 15 gives 7 + 30 plus 0 to 9, so 37 to 46. The
    // roll is made afresh on a revive too, so the maximum may differ from that of the interrupted
    // fight.
    const int max = HealthForWave(wave, Random::Range(0, 10));
    // What the last fight left here would be this boss's health: 0 after a boss fell, so it would
    // fall at the first hit. Every boss starts full, unless a revive resumes the one it interrupted
    // (the revive is spent on that boss; those after it start full too).
    EnemyManagerData* data = EnemyManagerData::GetOrCreate();
    if (!data->isRevive) data->health = max;
    data->isRevive = false;
    currentBoss->SetHealth(max, data->health);
    // The index is looked up for the log entry alone; the fight itself works on currentBoss.
    int index = 0;
    for (size_t i = 0; i < bossControllers.size(); ++i)
        if (bossControllers[i] == currentBoss) index = static_cast<int>(i);
    EventLog::Emit("boss_start", Json{{"boss", index}, {"health", currentBoss->Health()}, {"max", max}});

    currentBoss->gameObject()->SetActive(true);
    if (const std::string fault = DuelFault(currentBoss.get(), bossPlayer.get(), waveUI.get()); !fault.empty()) {
        // The duel could never end: it is lost at once, as a broken enemy ends a level.
        Log::Error("EndlessBossSceneController: " + fault + "; the duel cannot be played and ends");
        if (bossUI) bossUI->SetActive(false);
        ShowLose();
        return;
    }
    if (bossUI) bossUI->SetActive(true);
    // Subscribed before StartAppear, so an entrance that reports at once is still heard; without
    // AppearDone the first arrows would never be loaded.
    currentBoss->AppearDone.Subscribe(this, &EndlessBossSceneController::BossAnimationController_AppearDone);
    currentBoss->OnAttackComplete.Subscribe(this,
                                            &EndlessBossSceneController::BossAnimationController_OnAttackComplete);
    currentBoss->StartAppear();
    currentBoss->OnDead.Subscribe(this, &EndlessBossSceneController::CurrentBoss_OnDead);
}

void EndlessBossSceneController::GameOver() { isGameOver = true; }

void EndlessBossSceneController::GoEnemyScene() { SceneManager::LoadScene(RunScene); }

// The final failure, the boss's finished attack and the fighter's death can each report the same
// loss. The first call sets loseShown_ and the later ones return, which matters because
// EndlessDialog::Show pays on every call.
void EndlessBossSceneController::ShowLose() {
    if (loseShown_) return;
    loseShown_ = true;
    Ref<EndlessDialog> dialog = endlessDialog;
    UtilTask::Schedule(
        this,
        [dialog] {
            if (Sound()) Sound()->PlayLoseGame();
            if (dialog) dialog->Show();
        },
        ResultDelay);
}

void EndlessBossSceneController::BossAnimationController_AppearDone() {
    // A boss that jumps sides turns the fighter with it, and the killing hit may make the fallen
    // boss jump: the next boss would then face a fighter turned away. Facing each other again.
    if (bossPlayer && currentBoss)
        bossPlayer->transform().SetLocalEulerAngles(currentBoss->transform().localEulerAngles());
    UtilTask::Schedule(
        this,
        [this] {
            if (Sound()) Sound()->PlayWaveQuicklySound();
            if (waveUI) waveUI->LoadNewWave();
        },
        StartDelay);
}

// The arrows do no harm to the boss themselves: a completed row starts the fighter's attack, and
// the next row waits for that attack to end.
void EndlessBossSceneController::WaveUI_OnInputComplete() {
    if (bossPlayer) bossPlayer->Attack();
}

void EndlessBossSceneController::BossPlayer_OnAttackComplete() {
    // After a killing hit currentBoss may already be the next boss, still entering. Testing
    // isAppeared as well as isDead keeps arrows away until BossAnimationController_AppearDone
    // loads them.
    if (currentBoss && currentBoss->isAppeared && !currentBoss->isDead && waveUI) waveUI->LoadNewWave();
}

void EndlessBossSceneController::WaveUI_OnInputFail() {
    if (!currentBoss || !bossPlayer) return;
    // Read before the boss attacks, since the blow may change the health that decides whether this
    // failure is final.
    const bool isEnd = bossPlayer->Health() < 2;
    currentBoss->Attack(isEnd);
    if (!isEnd) return;
    if (bossUI) bossUI->SetActive(false);
    // A fallback for the loss: if neither the boss's attack nor the fighter's death has reported
    // by then, this timer does. The dialog then opens 2 + 1.8 = 3.8 seconds of game time after the
    // failure.
    UtilTask::Schedule(
        this, [this] { ShowLose(); }, LoseDelay);
}

void EndlessBossSceneController::BossAnimationController_OnAttackComplete() {
    if (bossPlayer && bossPlayer->Health() <= 0) ShowLose();
}

void EndlessBossSceneController::BossPlayer_OnBossPlayerDead() { ShowLose(); }

void EndlessBossSceneController::CurrentBoss_OnDead() {
    // Must come before StartBossGame, which overwrites currentBoss; afterwards the fallen boss
    // could no longer be reached to unsubscribe it.
    UnsubscribeBoss();
    if (waveUI) waveUI->Hide();
    if (bossQueue.empty()) {
        UtilTask::Schedule(
            this, [this] { GoEnemyScene(); }, ReturnDelay);
        return;
    }
    StartBossGame();
}

void EndlessBossSceneController::UnsubscribeBoss() {
    if (!currentBoss) return;
    currentBoss->AppearDone.Unsubscribe(this, &EndlessBossSceneController::BossAnimationController_AppearDone);
    currentBoss->OnAttackComplete.Unsubscribe(this,
                                              &EndlessBossSceneController::BossAnimationController_OnAttackComplete);
    currentBoss->OnDead.Unsubscribe(this, &EndlessBossSceneController::CurrentBoss_OnDead);
}

void EndlessBossSceneController::Update() {
    if (!currentBoss || isGameOver || !currentBoss->isAppeared || !waveUI) return;
    // The desktop's arrow keys stand for taps on the two screen halves.
    for (int keySide : {-1, 1})
        if (Input::GetSideKeyDown(keySide)) waveUI->PlayerInput(keySide);
    // A press on a UI element belongs to that element and must not also count as an answer to the
    // arrows.
    if (!Input::GetMouseButtonDown(0) || EventSystem::IsPointerOverGameObject()) return;
    waveUI->PlayerInput(BossSceneController::SideOf(Input::mousePosition().x));
}

void EndlessBossSceneController::OnDestroy() {
    UnsubscribeBoss();
    // Start may never have run, in which case there are no static subscriptions to undo.
    if (!staticSubscribed_) return;
    BossPlayer::OnAttackComplete.Unsubscribe(this, &EndlessBossSceneController::BossPlayer_OnAttackComplete);
    BossPlayer::OnBossPlayerDead.Unsubscribe(this, &EndlessBossSceneController::BossPlayer_OnBossPlayerDead);
    WaveUI::OnInputComplete.Unsubscribe(this, &EndlessBossSceneController::WaveUI_OnInputComplete);
    WaveUI::OnInputFail.Unsubscribe(this, &EndlessBossSceneController::WaveUI_OnInputFail);
    staticSubscribed_ = false;
}
