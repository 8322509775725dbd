#include "battle/battle_skills.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "audio/sound_manager.h"
#include "battle/enemy_base.h"
#include "battle/enemy_manager.h"
#include "battle/enemy_manager_data.h"
#include "battle/game_manager.h"
#include "battle/player.h"
#include "core/game_info.h"
#include "core/if_alive.h"
#include "core/level_manager.h"
#include "core/logic.h"
#include "core/logic_m.h"
#include "core/saturating_add.h"
#include "platform/app/application.h"
#include "platform/app/pref_store.h"
#include "platform/base/event_log.h"
#include "platform/input/input.h"
#include "platform/time/time.h"
#include "shop/skill_info.h"
#include "shop/skill_manager.h"
#include "ui/hud/bonus_cash.h"
#include "ui/hud/gameplay_ui.h"

namespace {
const KeyCode SlotKeys[BattleSkills::SlotCount] = {KeyCode::Alpha1, KeyCode::Alpha2, KeyCode::Alpha3};

// Every enemy still standing, both sides, in list order.
std::vector<EnemyBase*> Standing() {
    std::vector<EnemyBase*> out;
    if (EnemyManager* em = EnemyManager::Instance.get())
        for (auto* list : {&em->leftEnemies, &em->rightEnemies})
            for (const Ref<EnemyBase>& r : *list)
                if (EnemyBase* e = r.get(); e && e->state != EnemyBaseState::Dead) out.push_back(e);
    return out;
}
}  // namespace

void BattleSkills::Awake() { Instance = this; }

void BattleSkills::OnDestroy() {
    if (Instance.get() == this) Instance = nullptr;
}

void BattleSkills::Start() {
    if (!read_) ReadSlots();
}

void BattleSkills::ReadSlots() {
    read_ = true;
    slots_ = {};
    // An empty store asks nothing more: the skill records are read only for a filled slot.
    bool any = false;
    for (int i = 0; i < SlotCount; ++i)
        any = any || !PrefStore::GetString(SkillManager::SkillSlotKey + std::to_string(i), "").empty();
    if (!any) return;
    SkillManager* manager = SkillManager::Instance();
    if (!manager) return;
    manager->EnsureLoaded();
    for (int i = 0; i < SlotCount; ++i) {
        const SkillInfo* skill = manager->GetSkill(i);
        const SkillKind kind = skill ? SkillFigures::KindOf(skill->SkillName) : SkillKind::None;
        if (kind == SkillKind::None) continue;
        Slot& s = slots_[static_cast<size_t>(i)];
        s.skill = skill;
        s.kind = kind;
        const int steps = std::max(1, static_cast<int>(skill->UpGrades.size()));
        s.level = std::clamp(skill->CurrentLevel(), 1, steps);
    }
}

bool BattleSkills::Offered() const {
    Player* fighter = Player::Instance.get();
    if (!fighter) return false;
    if (GameManager::Instance) {
        if (GameManager::IsBossLevel(LevelManager::ChoiceLevel())) return false;
        if (GameplayUI* ui = GameplayUI::Instance.get())
            if (ui->selectMapDialog && ui->selectMapDialog->gameObject()->activeInHierarchy()) return false;
        return true;
    }
    return Logic::IsEndLess;
}

bool BattleSkills::Fighting() const {
    if (!Offered() || LogicM::isPaused || Time::timeScale() <= 0 || Application::isCovered()) return false;
    Player* fighter = Player::Instance.get();
    if (!fighter->isActiveAndEnabled() || fighter->state == PlayerState::Dead) return false;
    if (GameManager* gm = GameManager::Instance.get()) return gm->IsGameStarted && !gm->IsEnd;
    return true;
}

int BattleSkills::Stock(int index) const {
    const Slot& s = GetSlot(index);
    return s.skill ? s.skill->Number() : 0;
}

bool BattleSkills::Busy(const Slot& s) const {
    switch (s.kind) {
        case SkillKind::Shield:
            return shieldCharges > 0;  // a second press would only stack what is already up
        case SkillKind::Rage:
            return rageLeft > 0;
        case SkillKind::Freeze:
            return freezeLeft > 0;
        default:
            return false;
    }
}

float BattleSkills::RestShare(int index) const {
    const Slot& s = GetSlot(index);
    if (!s.skill) return 0;
    // A raised Shield has no clock: its key shows a full ring until it has stopped its blows. The
    // rest of a timed skill runs past its effect, so its ring sweeps down through both.
    if (s.kind == SkillKind::Shield && Busy(s)) return 1;
    return s.cooldownLength > 0 ? std::clamp(s.cooldownLeft / s.cooldownLength, 0.0f, 1.0f) : 0.0f;
}

bool BattleSkills::CanPress(int index) const {
    if (index < 0 || index >= SlotCount) return false;
    const Slot& s = slots_[static_cast<size_t>(index)];
    return s.skill && Fighting() && s.cooldownLeft <= 0 && !Busy(s) && s.skill->Number() > 0;
}

bool BattleSkills::Press(int index) {
    if (index < 0 || index >= SlotCount) return false;
    Slot& s = slots_[static_cast<size_t>(index)];
    if (!s.skill || !Fighting()) return false;
    if (!CanPress(index)) {
        Cue("skillRefused");
        OnRefused.Raise(index);
        return false;
    }
    const int stock = s.skill->Number() - 1;
    s.skill->SetNumber(stock);
    PrefStore::Save();  // spent is spent: a crash or a revive's reload must not give it back
    s.cooldownLength = SkillFigures::Cooldown(s.kind, s.level);
    s.cooldownLeft = s.cooldownLength;
    // Logged before what it does (the falls, the coins), as it is what causes them.
    if (s.kind == SkillKind::Thunder) ChooseThunder(SkillFigures::ThunderPerSide(s.level));
    EventLog::Emit("skill", Json{{"name", s.skill->SkillName}, {"slot", index}, {"stock", stock}});
    Apply(s);
    OnTaken.Raise(index);
    return true;
}

void BattleSkills::Apply(const Slot& s) {
    switch (s.kind) {
        case SkillKind::Shield:
            shieldCharges = SkillFigures::ShieldBlocks(s.level);
            shieldPushes = SkillFigures::ShieldPushesOthers(s.level);
            Cue("skillShield");
            break;
        case SkillKind::Magnet:
            Magnet(SkillFigures::MagnetWaves(s.level));
            Cue("skillMagnet");
            break;
        case SkillKind::Rage:
            rageLeft = SkillFigures::RageSeconds(s.level);
            if (Player* fighter = Player::Instance.get()) fighter->reachBonus = SkillFigures::RageReach;
            Cue("skillRage");
            break;
        case SkillKind::Freeze:
            StartFreeze(SkillFigures::FreezeSeconds(s.level));
            Cue("skillFreeze");
            break;
        case SkillKind::Thunder:
            Thunder();
            Cue("skillThunder");
            break;
        case SkillKind::None:
            break;
    }
}

void BattleSkills::Update() {
    for (int i = 0; i < SlotCount; ++i)
        if (Input::GetKeyDown(SlotKeys[i])) Press(i);

    const float dt = Time::deltaTime();
    for (Slot& s : slots_)
        if (s.cooldownLeft > 0) s.cooldownLeft = std::max(0.0f, s.cooldownLeft - dt);
    if (rageLeft > 0) {
        rageLeft -= dt;
        if (rageLeft <= 0) EndRage();
    }
    if (freezeLeft > 0) {
        freezeLeft -= dt;
        if (freezeLeft <= 0) EndFreeze();
    }
}

void BattleSkills::EndRage() {
    rageLeft = 0;
    if (Player* fighter = Player::Instance.get()) fighter->reachBonus = 0;
    EventLog::Emit("skill_end", Json{{"name", "Rage"}});
}

void BattleSkills::StartFreeze(float seconds) {
    freezeLeft = seconds;
    if (EnemyManager* em = EnemyManager::Instance.get()) em->isFrozen = true;
    // At once, not at each enemy's next frame: an animation event due this frame must not fire.
    for (EnemyBase* e : Standing()) e->SetAnimationTimeScale(0);
}

void BattleSkills::EndFreeze() {
    freezeLeft = 0;
    if (EnemyManager* em = EnemyManager::Instance.get()) {
        em->isFrozen = false;
        // A tutorial's own freeze stays until its strike lands.
        if (!em->isStopEnemies)
            for (EnemyBase* e : Standing())
                if (e->state != EnemyBaseState::Idle) e->SetAnimationTimeScale(1);
    }
    EventLog::Emit("skill_end", Json{{"name", "Freeze"}});
}

void BattleSkills::ChooseThunder(int perSide) {
    thunderTargets_.clear();
    thunderStruck.clear();
    Player* fighter = Player::Instance.get();
    if (!fighter) return;
    const float x = fighter->Position().x;
    // Chosen on both sides before any falls: a last kill may bring the next wave in.
    for (int side : {-1, 1}) {
        // An enemy the fighter's strike is already committed to is left to that strike.
        std::vector<EnemyBase*> foes;
        for (EnemyBase* e : Standing())
            if (e->Side() == side && !e->isDead && e->state != EnemyBaseState::Idle) foes.push_back(e);
        std::stable_sort(foes.begin(), foes.end(), [x](const EnemyBase* a, const EnemyBase* b) {
            return std::abs(a->transform().position().x - x) < std::abs(b->transform().position().x - x);
        });
        if (static_cast<int>(foes.size()) > perSide) foes.resize(static_cast<size_t>(perSide));
        for (EnemyBase* e : foes) {
            thunderTargets_.push_back(e);
            thunderStruck.push_back(e->transform().position());
        }
    }
}

void BattleSkills::Thunder() {
    for (Ref<EnemyBase>& r : thunderTargets_)
        if (EnemyBase* e = r.get(); e && e->state != EnemyBaseState::Dead) e->Fell();
    thunderTargets_.clear();
}

void BattleSkills::Magnet(int waves) {
    // The coins the current wave's enemies are worth, paid now on top of the fight's own reward.
    EnemyManagerData* data = EnemyManagerData::Instance.get();
    int size = 0;
    if (data) {
        if (Logic::IsEndLess)
            size = data->enemyInWaveNumber;  // an endless wave's size (its kills are not counted down)
        else if (data->waveIndex > 0 && data->waveIndex <= static_cast<int>(data->enemiesChars.size()))
            size = static_cast<int>(data->enemiesChars[static_cast<size_t>(data->waveIndex - 1)].size());
    }
    const int coins = waves * size * GameManager::CoinsPerKill;
    if (coins > 0) {
        GameInfo::COIN.SetValue(SaturatingAdd(GameInfo::COIN.Value(), coins));
        IfAlive(&GameplayUI::ShowCoinRise, coins);
    }
    // A combo label on its way to the coins lands now.
    if (EnemyManager* em = EnemyManager::Instance.get())
        if (BonusCash* bonus = em->bonusCash.get()) bonus->LandNow();
}

bool BattleSkills::TryBlock(EnemyBase& attacker) {
    if (shieldCharges <= 0) return false;
    shieldCharges -= 1;
    EventLog::Emit("blocked", Json{{"kind", attacker.Kind()}, {"side", attacker.Side()}});
    Cue("skillBlock");
    attacker.ThrownBack(SkillFigures::ShieldThrow);
    if (shieldPushes)
        for (EnemyBase* e : Standing())
            if (e != &attacker && !e->isDead) e->PushedBack(SkillFigures::ShieldPush);
    return true;
}

void BattleSkills::Cue(const std::string& clip) {
    IfAlive<SoundManager>([&clip](SoundManager& sm) { sm.PlayOneShot(clip, 1); });
}
