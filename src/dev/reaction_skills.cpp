#include "dev/reaction_skills.h"

#include "battle/battle_skills.h"
#include "battle/enemy_base.h"
#include "battle/enemy_manager.h"
#include "battle/player.h"
#include "battle/skill_figures.h"
#include "platform/time/time.h"

namespace {
// What the street shows a player in one frame.
struct StreetView {
    bool contactSoon = false;    // an enemy will reach the fighter within the reaction and the lead
    bool caughtInReach = false;  // a press now lands while an enemy is within reach, short of contact
    bool anyStanding = false;
    int close = 0;  // enemies within ReactionSkills::Closeness
};

StreetView Look(float reaction) {
    const Player* fighter = Player::Instance.get();
    const float reach = fighter ? fighter->AttackRange() : 0.0f;
    StreetView v;
    const EnemyManager* em = EnemyManager::Instance.get();
    if (!em) return v;
    // Enemies held by a Freeze come no closer.
    const float pace = em->isFrozen ? 0.0f : Time::timeScale();
    for (const auto* list : {&em->leftEnemies, &em->rightEnemies})
        for (const Ref<EnemyBase>& r : *list) {
            const EnemyBase* e = r.get();
            if (!e || e->state == EnemyBaseState::Dead || e->state == EnemyBaseState::Idle) continue;
            v.anyStanding = true;
            const float d = EnemyManager::DistanceToPlayer(e);
            if (d < ReactionSkills::Closeness) ++v.close;
            // A runner no strike is committed to, or a struck brute on its way back to strike.
            const bool running = e->state == EnemyBaseState::Running && !e->isDead;
            const float speed = e->moveSpeed() * pace;  // world units per real second
            if (e->state == EnemyBaseState::Attacking && pace > 0) v.contactSoon = v.caughtInReach = true;
            if (!running || speed <= 0) continue;
            const float toContact = (d - EnemyBase::AttackRange) / speed;  // real seconds
            if (toContact < reaction + ReactionSkills::ContactLead) v.contactSoon = true;
            // Aimed at the middle of its stretch within reach, so a Freeze holds it where a tap
            // still strikes it.
            const float inReach = (reach - EnemyBase::AttackRange) / speed;
            if (toContact < reaction + inReach / 2) v.caughtInReach = true;
        }
    return v;
}
}  // namespace

void ReactionSkills::Clear() {
    dueAt_ = {{-1, -1, -1}};
    streetEmptied_ = true;
}

int ReactionSkills::Update(float now, float reaction) {
    BattleSkills* skills = BattleSkills::Instance.get();
    if (!skills || !skills->Offered() || !Player::Instance) {
        Clear();
        return -1;
    }
    const StreetView view = Look(reaction);
    if (!view.anyStanding) streetEmptied_ = true;
    int press = -1;
    for (int i = 0; i < BattleSkills::SlotCount; ++i) {
        bool moment = false;
        switch (skills->GetSlot(i).kind) {
            case SkillKind::Shield:
            case SkillKind::Thunder:
                moment = view.contactSoon;
                break;
            case SkillKind::Freeze:
                moment = view.caughtInReach || view.close >= Crowd;
                break;
            case SkillKind::Rage:
                moment = view.close > 0;
                break;
            case SkillKind::Magnet:
                moment = streetEmptied_ && view.anyStanding;
                break;
            case SkillKind::None:
                break;
        }
        float& due = dueAt_[static_cast<size_t>(i)];
        // A moment the slot cannot answer (no stock, resting, its effect still up) is let go.
        if (!moment || !skills->CanPress(i)) {
            due = -1;
            continue;
        }
        if (due < 0) due = now + reaction;
        if (press < 0 && now + 0.0005f >= due) press = i;  // the clock's float rounding, as for taps
    }
    if (press < 0) return -1;
    dueAt_[static_cast<size_t>(press)] = -1;
    if (skills->GetSlot(press).kind == SkillKind::Magnet) streetEmptied_ = false;
    return press;
}
