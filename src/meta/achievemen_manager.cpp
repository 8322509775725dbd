/*
 * Counts the claimable achievements for the menu's badge and opens and closes their panel. The
 * count is taken from the list held by the Achievements component on panel_Achi, a second after
 * Start or LoadAchi, and at once when the panel closes, so claims made in it leave the badge.
 * Sounds, triggers and the return of the start screen accompany the opening and closing.
 */
#include "meta/achievemen_manager.h"

#include <string>

#include "audio/sound_manager.h"
#include "core/if_alive.h"
#include "meta/achievements.h"
#include "platform/animation/animator.h"
#include "platform/base/event_log.h"
#include "platform/object/game_object.h"
#include "platform/ui/text.h"

namespace {
void Click() { IfAlive(&SoundManager::PlayClickSound); }
void Swoosh() { IfAlive(&SoundManager::PlaySwooh); }
}  // namespace

void AchievemenManager::Start() { StartRoutine(LoadDataGame()); }

int AchievemenManager::CountClaimable() const {
    Achievements* panel = panel_Achi ? panel_Achi->GetComponent<Achievements>() : nullptr;
    // No panel counts as nothing to claim, which clears the badge.
    if (!panel) return 0;
    int n = 0;
    for (int i = 0; i < static_cast<int>(panel->achi.size()); ++i)
        if (AchievementRules::IsClaimable(i, panel->achi[i])) {
            ++n;
            EventLog::Emit("achievement", Json{{"id", i}, {"action", "claimable"}});
        }
    return n;
}

Routine AchievemenManager::LoadDataGame() {
    co_await Seconds(1.f);
    LoadDataGameNow();
}

void AchievemenManager::LoadDataGameNow() {
    const int n = CountClaimable();
    if (n <= 0) {
        if (RedCircle) RedCircle->SetActive(false);
        if (Text_Achi) Text_Achi->text = "";
    } else {
        if (RedCircle) RedCircle->SetActive(true);
        if (Text_Achi) Text_Achi->text = std::to_string(n);
    }
}

void AchievemenManager::LoadAchi() { StartRoutine(LoadDataGame()); }

void AchievemenManager::ShowAchievement() {
    Click();
    Swoosh();
    if (Title) Title->SetActive(false);
    // Activated before the animator is checked: were the animator on or below the panel, the other
    // order would fail the check and lose the opening trigger.
    if (panel_Achi) panel_Achi->SetActive(true);
    if (AchievementAni && AchievementAni->gameObject()->activeInHierarchy()) AchievementAni->SetTrigger("achiementon");
}

void AchievemenManager::HideAchievement() {
    Click();
    StartRoutine(ReshowStartCanvas());
    if (AchievementAni && AchievementAni->gameObject()->activeInHierarchy()) AchievementAni->SetTrigger("achiementoff");
    LoadDataGameNow();
}

Routine AchievemenManager::ReshowStartCanvas() {
    Swoosh();
    // The 0.6 seconds run beside the closing animation, as HideAchievement does not wait for this
    // routine.
    co_await Seconds(0.6f);
    if (Title) Title->SetActive(true);
    if (StartCavans) StartCavans->SetActive(true);
}

void AchievemenManager::PlaySoundShow() { Click(); }
void AchievemenManager::PlaySoundHide() { Click(); }

bool AchievemenManager::ReceiveMessage(const std::string& name) {
    if (name == "PlaySoundShow") {
        PlaySoundShow();
        return true;
    }
    if (name == "PlaySoundHide") {
        PlaySoundHide();
        return true;
    }
    return false;
}
