/*
 * Builds the waves and settles what happens when an enemy reaches the fighter or dies.
 * GenerateWaves draws each wave's kinds into EnemyManagerData, CreateWave or CreatEndlessWave sets
 * size and speed, and SpawnFromChars turns the codes into enemies through CreateEnemy. Living
 * enemies are kept in one list per side, which the stop, resume, attack and nearest-enemy calls
 * walk. A dying enemy leaves its list and then posts EnemyDead, which OnEnemyDead counts to start
 * the next wave or finish the level. Wave index and counts live in the shared data, where a revive
 * picks them up.
 */
#include "battle/enemy_manager.h"

#include <algorithm>
#include <string>

#include "battle/battle_skills.h"
#include "battle/enemy_base.h"
#include "battle/enemy_manager_data.h"
#include "battle/game_manager.h"
#include "battle/player.h"
#include "battle/slow_motion_manager.h"
#include "core/dispatcher.h"
#include "core/if_alive.h"
#include "core/level_manager.h"
#include "core/logic.h"
#include "core/logic_m.h"
#include "core/store_keys.h"
#include "platform/animation/skeleton_animation.h"
#include "platform/app/pref_store.h"
#include "platform/base/event_log.h"
#include "platform/base/log.h"
#include "platform/base/random.h"
#include "platform/object/game_object.h"
#include "ui/hud/bonus_cash.h"
#include "ui/hud/progress_bar.h"

using Qarvel::Patterns::Dispatcher;
using Qarvel::Patterns::EventID;

namespace {
EnemyManagerData& Data() { return *EnemyManagerData::GetOrCreate(); }

void RefreshProgress() { IfAlive(&ProgressBar::SetValues); }

// Returns right after erasing, since the erase invalidates the iterator. An enemy that is not in
// the list is ignored.
void Erase(std::vector<Ref<EnemyBase>>& list, const EnemyBase* enemy) {
    for (auto it = list.begin(); it != list.end(); ++it)
        if (it->get() == enemy) {
            list.erase(it);
            return;
        }
}
}  // namespace

void EnemyManager::Awake() { Instance = this; }

void EnemyManager::OnEnable() { Dispatcher::RegisterListener(EventID::EnemyDead, this, &EnemyManager::OnEnemyDead); }

void EnemyManager::OnDisable() { Dispatcher::RemoveListener(EventID::EnemyDead, this, &EnemyManager::OnEnemyDead); }

void EnemyManager::OnDestroy() {
    if (Instance.get() == this) Instance = nullptr;
}

bool EnemyManager::LoadWave(int level) {
    // Single digits are padded with a zero: level 7 reads Waves/Wave07 and level 12 reads
    // Waves/Wave12.
    std::string path = "Waves/Wave" + (level < 10 ? "0" + std::to_string(level) : std::to_string(level));
    if (auto config = Resources::Load<WaveConfig>(path)) {
        waveConfig = *config;
        return true;
    }
    // A level without usable settings must not play the new-asset defaults as if they were its own.
    Log::Error("EnemyManager: no wave settings at " + path);
    return false;
}

void EnemyManager::GenerateWaves() {
    EnemyManagerData& d = Data();
    if (d.isRevive) {
        RefreshProgress();
        // CreateWave moves the index on before spawning, so a fighter who fell in wave 2 left it
        // at 3; stepping back makes the next CreateWave replay wave 2. The drawn waves and counts
        // are kept, since the reset below is skipped.
        d.waveIndex -= 1;
        return;
    }
    d.ResetValue();
    for (int i = 0; i < waveConfig.Max; ++i) {
        int c0 = Random::Range(waveConfig.enemy01Min, waveConfig.enemy01Max);
        int c1 = Random::Range(waveConfig.enemy02Min, waveConfig.enemy02Max);
        int c2 = Random::Range(waveConfig.enemy03Min, waveConfig.enemy03Max);
        std::vector<char> wave;
        // A negative draw counts as none; cast to size_t unclamped, it would ask for an enormous
        // wave. The codes may stay grouped by kind because SpawnFromChars picks them at random.
        wave.insert(wave.end(), static_cast<size_t>(std::max(c0, 0)), '0');
        wave.insert(wave.end(), static_cast<size_t>(std::max(c1, 0)), '1');
        wave.insert(wave.end(), static_cast<size_t>(std::max(c2, 0)), '2');
        d.EnemiesCount += static_cast<int>(wave.size());
        d.enemiesChars.push_back(std::move(wave));
    }
    RefreshProgress();
}

void EnemyManager::CreateWave() {
    EnemyManagerData& d = Data();
    const int level = LevelManager::ChoiceLevel();
    const int w = d.waveIndex;
    if (w < 0 || w >= static_cast<int>(d.enemiesChars.size())) {
        // Nothing was drawn for this index (a revive into a level whose waves were never drawn).
        Log::Error("EnemyManager: no wave " + std::to_string(w) + " to create");
        return;
    }
    // Drawn once per wave, so its enemies share one speed and keep the spacing they were spawned
    // with.
    const int a = Random::Range(-2, 2);
    // After a revive the survivors' count stands: a wave of 6 with 4 killed comes back as 2. The
    // test for more than 0 lets a wave that follows a cleared one start at full size even if
    // isRevive is still set.
    if (!(d.isRevive && d.enemyInWaveNumber > 0))
        d.enemyInWaveNumber = static_cast<int>(d.enemiesChars[static_cast<size_t>(w)].size());
    std::vector<char> saved = d.enemiesChars[static_cast<size_t>(w)];
    d.enemyChars = d.enemiesChars[static_cast<size_t>(w)];
    // From here on the index counts the waves started, which is what OnEnemyDead compares with
    // waveConfig.Max.
    d.waveIndex += 1;
    // Survivors of a revive are drawn from the whole wave, so never more than it holds.
    const int count = std::min(d.enemyInWaveNumber, static_cast<int>(d.enemyChars.size()));
    d.enemyInWaveNumber = count;
    EventLog::Emit("wave", Json{{"index", w}, {"size", count}});
    SpawnFromChars(count, waveConfig.distanceBetweenEnemies, WaveSpeed(level, w, a));
    d.enemiesChars[static_cast<size_t>(d.waveIndex - 1)] = std::move(saved);
}

void EnemyManager::CreatEndlessWave(int Wave) {
    EnemyManagerData& d = Data();
    const int a = Random::Range(0, 2);
    d.enemyChars.clear();
    const int p = Random::Range(0, 2);
    const int q = Random::Range(0, 2);
    const int r = Random::Range(4, 7);
    const int t = Wave / 10;
    // The fraction is dropped. For Wave 20, t is 2 and e is 2 (from 2.5), so draws of r 5, p 1 and
    // q 0 give 7, 3 and 2 enemies of the three kinds, running at 15 + 1.4 = 16.4 plus a.
    const int e = static_cast<int>(static_cast<float>(Wave) * 0.125f);
    d.enemyChars.insert(d.enemyChars.end(), static_cast<size_t>(r + e), '0');
    d.enemyChars.insert(d.enemyChars.end(), static_cast<size_t>(p + t), '1');
    d.enemyChars.insert(d.enemyChars.end(), static_cast<size_t>(q + t), '2');
    d.enemyInWaveNumber = static_cast<int>(d.enemyChars.size());
    EventLog::Emit("wave", Json{{"index", Wave - 1}, {"size", d.enemyInWaveNumber}});
    SpawnFromChars(d.enemyInWaveNumber, 12, 15 + 0.07f * static_cast<float>(Wave) + static_cast<float>(a));
}

void EnemyManager::SpawnFromChars(int count, float spacing, float speed) {
    EnemyManagerData& d = Data();
    std::string broken;  // the skeleton of an enemy that can neither run, strike nor die
    for (int i = 0; i < count && !d.enemyChars.empty(); ++i) {
        // The draw is used directly as an index, so it relies on Random::Range leaving out its
        // upper bound. Erasing the code afterwards keeps the wave's mix exact while its order
        // varies.
        int index = Random::Range(0, static_cast<int>(d.enemyChars.size()));
        char code = d.enemyChars[static_cast<size_t>(index)];
        d.enemyChars.erase(d.enemyChars.begin() + index);
        int side = Random::value() > 0.5f ? -1 : 1;
        // The spacing counts over both sides together: with 12 units, the third enemy starts 24
        // beyond CreatRange whichever side it gets. At equal speeds they therefore arrive one
        // after another, 0.8 seconds apart at speed 15.
        float distance = CreatRange + spacing * static_cast<float>(i);
        EnemyBase* enemy = CreateEnemy(code, side, distance);
        if (!enemy) continue;
        enemy->Setup(Player::Instance.get(), this, speed);
        EventLog::Emit("enemy_spawn",
                       Json{{"kind", enemy->Kind()}, {"side", side}, {"distance", distance}, {"speed", speed}});
        if (enemy->skeAni && !enemy->skeAni->state()) broken = enemy->skeAni->skeletonDataName;
    }
    // Decided after the loop, so Lose is called once however many skeletons failed, and not at all
    // when the level has already ended.
    if (!broken.empty() && GameManager::Instance && !GameManager::Instance->IsEnd) {
        // Its wave could never be cleared, so the level would never end: it ends now, lost.
        Log::Error("EnemyManager: an enemy's skeleton \"" + broken +
                   "\" did not load; the level cannot be played and ends");
        GameManager::Instance->Lose();
    }
}

EnemyBase* EnemyManager::CreateEnemy(char Type, int side, float startDistance) {
    const Template* t = Type == '2'   ? enemyD3Template
                        : Type == '1' ? enemyD2Template
                        : Type == '0' ? enemyD1Template
                                      : nullptr;
    if (!t) {
        // No wave builder makes another code; a missing template is an authoring fault.
        Log::Error(std::string("EnemyManager: no enemy template for code ") + Type);
        return nullptr;
    }
    Vector3 at = Player::Instance ? Player::Instance->transform().position() : transform().position();
    GameObject* go = Instantiate(*t, Vector3{at.x + static_cast<float>(side) * startDistance, at.y, 0});
    EnemyBase* enemy = go ? go->GetComponent<EnemyBase>() : nullptr;
    if (!enemy) {
        Log::Error("EnemyManager: the enemy template has no enemy behaviour");
        return nullptr;
    }
    // The side must be set together with the choice of list below, because RemoveEnemy later finds
    // the list from Side().
    enemy->SetSide(side);
    (side == -1 ? leftEnemies : rightEnemies).push_back(enemy);
    return enemy;
}

EnemyBase* EnemyManager::GetFrontEnemy(int side) const {
    // The lists hold spawn order, not distance, and leaping or thrown enemies change place, so the
    // nearest is searched on each call. The result is null when that side is empty.
    return GetNearestEnemy(side == 1 ? rightEnemies : leftEnemies);
}

EnemyBase* EnemyManager::GetNearestEnemy(const std::vector<Ref<EnemyBase>>& list) {
    EnemyBase* best = nullptr;
    float bestDistance = 0;
    for (const Ref<EnemyBase>& r : list) {
        EnemyBase* e = r.get();
        if (!e) continue;
        float dist = DistanceToPlayer(e);
        if (!best || dist < bestDistance) {
            best = e;
            bestDistance = dist;
        }
    }
    return best;
}

float EnemyManager::DistanceToPlayer(const EnemyBase* enemy) {
    // A missing enemy or fighter also gives 0, which reads like contact, so a caller that acts on
    // closeness has to check for the fighter itself.
    if (!enemy || !Player::Instance) return 0;
    return Mathf::Abs(enemy->transform().position().x - Player::Instance->Position().x);
}

bool EnemyManager::FighterX(float& x) {
    Player* fighter = Player::Instance.get();
    if (!fighter) return false;
    x = fighter->Position().x;
    return true;
}

float EnemyManager::DistanceToPlayer(const EnemyBase* enemy, const float* fighterX) {
    if (!enemy || !fighterX) return 0;
    return Mathf::Abs(enemy->transform().position().x - *fighterX);
}

void EnemyManager::RemoveEnemy(EnemyBase* enemy) {
    if (enemy->Side() == 1)
        Erase(rightEnemies, enemy);
    else
        Erase(leftEnemies, enemy);
}

void EnemyManager::StopAllEnemies() {
    // Running enemies read this flag in Update and stand still; the time scale below stops their
    // animation as well. Both are needed, since neither holds the other.
    isStopEnemies = true;
    for (auto* list : {&leftEnemies, &rightEnemies})
        for (auto& e : *list)
            if (e) e->SetAnimationTimeScale(0);
}

void EnemyManager::ResumeAllEnemies() {
    isStopEnemies = false;
    // A hit ends the tutorial's hold, not a Freeze's.
    for (auto* list : {&leftEnemies, &rightEnemies})
        for (auto& e : *list)
            if (e) e->SetAnimationTimeScale(isFrozen ? 0.0f : 1.0f);
}

namespace {
// A raised Shield stops the blow before anything of it happens.
bool Blocked(EnemyBase& attacker) {
    BattleSkills* skills = BattleSkills::Instance.get();
    return skills && skills->TryBlock(attacker);
}
}  // namespace

void EnemyManager::EnemyAttack(EnemyBase* enemy) {
    if (Blocked(*enemy)) return;
    // Snapshots: the calls below must not see the lists change under them.
    std::vector<Ref<EnemyBase>> all = leftEnemies;
    // The fallen have already left both lists, so DoWhenPlayerDead does not cut short a fall that
    // is still playing.
    all.insert(all.end(), rightEnemies.begin(), rightEnemies.end());
    const int attackSide = enemy->Side();
    for (auto& r : all) {
        EnemyBase* e = r.get();
        if (!e) continue;
        if (e == enemy) {
            // Attack moves the enemy out of Running, so the contact test in Update does not bring
            // it here again on the next frame.
            e->Attack();
            IfAlive(&Player::Dead, attackSide);
        } else {
            e->DoWhenPlayerDead();
        }
        e->UnMark();
    }
}

// Unlike EnemyAttack, this does not call Attack: the striker is already in its Attacking state and
// its reappearing animation, which carries the blow, must keep playing. The fighter falls after
// the others have been halted.
void EnemyManager::Enemy03Attack2(EnemyBase* enemy) {
    if (Blocked(*enemy)) return;
    std::vector<Ref<EnemyBase>> all = leftEnemies;
    all.insert(all.end(), rightEnemies.begin(), rightEnemies.end());
    for (auto& r : all) {
        EnemyBase* e = r.get();
        if (!e) continue;
        if (e != enemy) e->DoWhenPlayerDead();
        e->UnMark();
    }
    IfAlive(&Player::Dead, enemy->Side());
}

void EnemyManager::ReflectEnemy(EnemyBase* enemy) {
    // Must come before the change of side, because RemoveEnemy picks the list from Side(). In the
    // other order the wrong list would be searched and the enemy would end up in both.
    RemoveEnemy(enemy);
    enemy->SetSide(-enemy->Side());
    (enemy->Side() == -1 ? leftEnemies : rightEnemies).push_back(enemy);
    Vector3 at = Player::Instance ? Player::Instance->transform().position() : Vector3{};
    // With the fighter at x 0, an enemy struck on side 1 now has side -1 and stands at -3.5.
    enemy->transform().SetPosition(at + Vector3{static_cast<float>(enemy->Side()) * 3.5f, 0, 0});
}

void EnemyManager::OnEnemyDead(Object* deadObject) {
    // Endless fights leave the level's counts, the progress bar and the combo alone, and no next
    // wave is started from here.
    if (Logic::IsEndLess) {
        if (PrefStore::GetInt(StoreKeys::IsSlow) != 0 && !LogicM::isPaused && SlowMotionManager::Instance)
            SlowMotionManager::Instance->_SlowOnHit();
        return;
    }
    EnemyManagerData& d = Data();
    d.enemyInWaveNumber -= 1;
    d.killedEnemies += 1;
    if (ProgressBar::Instance) {
        ProgressBar::Instance->SetValues();
        ProgressBar::Instance->ShakeIcon();
    }
    if (bonusCash) {
        if (auto* enemy = dynamic_cast<EnemyBase*>(deadObject))
            bonusCash->ComboEnemyKilled += enemy->gameObject()->tag();
        bonusCash->isCombo2xGiven += 1;
        bonusCash->ShouldVisible();
    }
    if (d.enemyInWaveNumber > 0) return;
    // With a Max of 3 the index is 1, 2 and 3 while waves 0, 1 and 2 are fought, so clearing the
    // third finds 3 < 3 false and ends the level instead of spawning.
    if (d.waveIndex < waveConfig.Max)
        CreateWave();
    else
        IfAlive(&GameManager::OnLastWaveCleared, deadObject);
}
