#include "dev/reaction_taps.h"

#include <algorithm>

#include "battle/enemy_base.h"
#include "battle/enemy_manager.h"
#include "battle/game_manager.h"
#include "battle/player.h"

namespace {
// The player's clock adds up float frame times; this covers their rounding, so a reaction of
// whole frames is exactly those frames.
constexpr float ClockRounding = 0.0005f;  // seconds
}  // namespace

int ReactionTaps::Update(float now, float reaction) {
    Player* p = Player::Instance.get();
    const GameManager* gm = GameManager::Instance.get();
    EnemyManager* em = EnemyManager::Instance.get();
    if (!p || !p->isActiveAndEnabled() || p->state == PlayerState::Dead || !em ||
        (gm && (!gm->IsGameStarted || gm->IsEnd))) {
        Clear();
        tutorialDueAt_ = -1;
        return 0;
    }
    if (p->isTutorialMode) {
        // The hint names the side; it is read and answered like an enemy coming within reach.
        if (p->TutorialModeSide != tutorialSide_) {
            tutorialSide_ = p->TutorialModeSide;
            tutorialDueAt_ = tutorialSide_ != 0 ? now + reaction : -1;
        }
        if (tutorialDueAt_ >= 0 && now + ClockRounding >= tutorialDueAt_ && p->QueuedTaps() == 0 &&
            p->state == PlayerState::Idle) {
            tutorialDueAt_ = -1;
            return tutorialSide_;
        }
        return 0;
    }
    tutorialSide_ = 0;
    tutorialDueAt_ = -1;

    // Enemies that died or left the street are forgotten.
    watched_.erase(std::remove_if(watched_.begin(), watched_.end(),
                                  [em](const Watched& w) {
                                      const EnemyBase* e = w.enemy.get();
                                      if (!e) return true;
                                      const auto& list = e->Side() == 1 ? em->rightEnemies : em->leftEnemies;
                                      return std::find(list.begin(), list.end(), w.enemy) == list.end();
                                  }),
                   watched_.end());

    const bool waiting = p->state == PlayerState::Idle && p->QueuedTaps() == 0;
    int due = -1;  // an index, not a pointer: the list grows while it is walked
    for (const auto* list : {&em->leftEnemies, &em->rightEnemies}) {
        for (const Ref<EnemyBase>& r : *list) {
            EnemyBase* e = r.get();
            if (!e) continue;
            auto it = std::find_if(watched_.begin(), watched_.end(), [&](const Watched& w) { return w.enemy == r; });
            const bool struck = p->state == PlayerState::Attacking && p->markedEnemy.get() == e;
            const bool inReach = EnemyManager::DistanceToPlayer(e) < p->AttackRange();
            if (!inReach || struck) {
                if (it != watched_.end()) {
                    it->dueAt = -1;
                    it->answered = false;
                }
                continue;
            }
            if (it == watched_.end()) {
                watched_.push_back({r, -1, false});
                it = watched_.end() - 1;
            }
            // A tap that went out while the fighter was busy and is gone by now (a miss's recovery
            // drops the queue) leaves the enemy unanswered: seen again, it is answered again.
            if (it->answered && waiting) it->answered = false;
            if (!it->answered && it->dueAt < 0) it->dueAt = now + reaction;
            if (it->dueAt >= 0 && now + ClockRounding >= it->dueAt &&
                (due < 0 || it->dueAt < watched_[static_cast<size_t>(due)].dueAt))
                due = static_cast<int>(it - watched_.begin());
        }
    }
    if (due < 0) return 0;
    Watched& w = watched_[static_cast<size_t>(due)];
    w.dueAt = -1;
    w.answered = true;
    return w.enemy->Side();
}
