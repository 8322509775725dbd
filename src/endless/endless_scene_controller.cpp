#include "endless/endless_scene_controller.h"

#include "audio/sound_manager.h"
#include "battle/battle_street.h"
#include "battle/camera_follow.h"
#include "battle/enemy_manager.h"
#include "battle/enemy_manager_data.h"
#include "battle/player.h"
#include "core/dispatcher.h"
#include "core/game_info.h"
#include "core/if_alive.h"
#include "core/logic.h"
#include "core/saturating_add.h"
#include "core/store_keys.h"
#include "core/util_task.h"
#include "endless/endless_dialog.h"
#include "platform/animation/animator.h"
#include "platform/app/pref_store.h"
#include "platform/app/scene_manager.h"
#include "platform/base/event_log.h"
#include "platform/object/game_object.h"
#include "platform/object/world.h"
#include "platform/time/time.h"
#include "platform/ui/text.h"
#include "ui/coins/top_ui_drop.h"

using Qarvel::Patterns::Dispatcher;
using Qarvel::Patterns::EventID;

namespace {
using BattleStreet::GroundY;
SoundManager* Sound() { return SoundManager::Instance.get(); }
}  // namespace

void EndlessSceneController::Awake() {
    // This scene is the endless mode however it was reached (the menu, a revive, the boss duel, or
    // opened directly), so the fighter's death always comes to this controller.
    Logic::IsEndLess = true;
    // A revive is carried out by this very load; leaving it pending would make the next adventure
    // level step back to a wave that was never drawn.
    IfAlive<EnemyManagerData>([](EnemyManagerData& waves) { waves.isRevive = false; });
    firstWaveCounted_ = restartCarriesFirstWave_;
    restartCarriesFirstWave_ = false;

    if (!player) player = FindObjectOfType<Player>(true);
    if (!enemyManager) enemyManager = FindObjectOfType<EnemyManager>(true);
    Dispatcher::RegisterListener(EventID::EnemyDead, this, &EndlessSceneController::OnEnemyDead);
    if (player) player->OnPlayerDeadInEndless.Subscribe(this, &EndlessSceneController::Player_OnPlayerDeadInEndless);
    listening_ = true;
    if (waveText) waveText->text = "";
    SetReadyText("GET READY");
}

void EndlessSceneController::OnDestroy() {
    if (!listening_) return;
    Dispatcher::RemoveListener(EventID::EnemyDead, this, &EndlessSceneController::OnEnemyDead);
    if (player) player->OnPlayerDeadInEndless.Unsubscribe(this, &EndlessSceneController::Player_OnPlayerDeadInEndless);
    listening_ = false;
}

void EndlessSceneController::Start() { StartGame(); }

void EndlessSceneController::StartGame() {
    if (Sound()) {
        Sound()->PauseMusic();
        Sound()->PlayReadyGo1();
    }
    if (ReadyAnimator) ReadyAnimator->SetTrigger("On");
    if (player) {
        player->transform().SetPosition({transform().position().x, GroundY, 0});
        player->SetEnabled(true);
    }
    IfAlive(&CameraFollow::StartFollow);
    IfAlive(&TopUIDrop::Show);
    StartRoutine(IntroText());
    StartRoutine(WaveTimer());
}

Routine EndlessSceneController::IntroText() {
    // Real time: slow motion from the first kills must not hold the banner.
    co_await RealSeconds(1.5f);
    if (Sound()) Sound()->PlayReadyGo2();
    SetReadyText("FIGHT!");
    if (ReadyAnimator) {
        ReadyAnimator->Rebind();
        ReadyAnimator->SetTrigger("On");
    }
    co_await RealSeconds(0.2f);
    if (Sound()) {
        Sound()->ResumeMusic();
        Sound()->PlayEnemyBackgroundMusic();
    }
}

Routine EndlessSceneController::WaveTimer() {
    co_await Seconds(WaitingEnemyTime);
    // A run that has ended starts no wave: the result pays for the waves the fighter met.
    if (!resultAsked_) CreateWave();
}

void EndlessSceneController::SetReadyText(const char* text) {
    if (!ReadyAnimator) return;
    if (auto* label = ReadyAnimator->gameObject()->GetComponent<Text>()) label->text = text;
}

void EndlessSceneController::CreateWave() {
    const int n = SaturatingAdd(GameInfo::EndlessWave.Value(), 1);
    GameInfo::EndlessWave.SetValue(n);
    if (player) player->SetEnabled(true);
    if (waveText) {
        // The banner plays from its start for every wave.
        if (Transform* parent = waveText->transform().parent()) {
            GameObject* banner = parent->gameObject();
            banner->SetActive(false);
            banner->SetActive(true);
            if (auto* animator = banner->GetComponent<Animator>()) {
                animator->Rebind();
                animator->SetTrigger("On");
            }
        }
        waveText->text = "WAVE " + std::to_string(n);
    }
    EventLog::Emit("endless_wave", Json{{"wave", n}});
    if (enemyManager) enemyManager->CreatEndlessWave(n);
    bestwave = n;
    const bool alreadyCounted = firstWaveCounted_ && !anyWaveStarted_;
    anyWaveStarted_ = true;
    if (alreadyCounted) return;
    // A wave counts as reached the moment it starts.
    if (PrefStore::GetInt(StoreKeys::WaveEndless) < n) PrefStore::SetInt(StoreKeys::WaveEndless, n);
    PrefStore::SetInt(StoreKeys::EndlessWa, SaturatingAdd(PrefStore::GetInt(StoreKeys::EndlessWa), 1));
    PrefStore::Save();
}

void EndlessSceneController::RestartRun() {
    if (resultAsked_) return;
    // The run has reached a wave when this scene started one, or when it is itself a start-over
    // whose first wave is still to come.
    restartCarriesFirstWave_ = anyWaveStarted_ || GameInfo::EndlessWave.Value() > 0 || firstWaveCounted_;
    Time::SetTimeScale(1);
    GameInfo::EndlessWave.SetValue(0);
    Logic::IsEndLess = true;
    SceneManager::LoadScene("Endless");
}

bool EndlessSceneController::ClearedWaveGoesToBoss(int wave) { return wave > 0 && wave % BossWave == 0; }

void EndlessSceneController::OnEnemyDead(Object*) {
    // The manager has already taken the dead enemy off its lists.
    if (!enemyManager || !enemyManager->IsEnemyCleared()) return;
    // Once the fighter is down the run is over, whatever its last blows cleared: the result follows.
    if (resultAsked_) return;
    if (ClearedWaveGoesToBoss(GameInfo::EndlessWave.Value())) {
        UtilTask::Schedule(
            this,
            [this] {
                if (!resultAsked_) SceneManager::LoadScene(BossScene);
            },
            WaitingEnemyTime);
        return;
    }
    StartRoutine(WaveTimer());
}

void EndlessSceneController::Player_OnPlayerDeadInEndless() {
    // The fighter reports its death on every blow it takes; the run ends, and pays, once.
    if (resultAsked_) return;
    resultAsked_ = true;
    Ref<EndlessDialog> dialog = endlessDialog;
    UtilTask::Schedule(
        this,
        [dialog] {
            if (Sound()) {
                Sound()->PauseMusic();
                Sound()->PlayLoseGame();
            }
            if (dialog) dialog->Show();
        },
        ResultDelay);
}
