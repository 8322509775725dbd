/*
 * Shows kills as a bar and a "killed/total" text. SetValues takes its counts from the shared
 * EnemyManagerData, while the boss variant gets them from its caller; both write the same two
 * widgets, so the latest call wins.
 */
#include "ui/hud/progress_bar.h"

#include <string>

#include "battle/enemy_manager_data.h"
#include "platform/time/tweens.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"

void ProgressBar::Start() { Instance = this; }

void ProgressBar::OnDestroy() {
    if (Instance.get() == this) Instance = nullptr;
}

void ProgressBar::SetValues() {
    EnemyManagerData* data = EnemyManagerData::Instance.get();
    if (!data) return;
    // A level without enemies would divide by zero: show it empty rather than NaN.
    const float share = data->EnemiesCount > 0 ? static_cast<float>(data->killedEnemies) / data->EnemiesCount : 0.f;
    if (progressBar) progressBar->SetValue(share);
    if (progressText)
        progressText->text = std::to_string(data->killedEnemies) + "/" + std::to_string(data->EnemiesCount);
}

void ProgressBar::ShakeIcon() {
    if (!Icon || currentTweener.IsPlaying()) return;
    // The handle is kept so that the check above can tell whether this 0.1 s shake is still
    // running.
    currentTweener = DOShakeScale(Icon->transform(), 0.1f, 1, 10, 90, true);
}

void ProgressBar::SetProgressBarForBoss(int killed, int totalEnemies) {
    if (progressText) progressText->text = std::to_string(killed) + "/" + std::to_string(totalEnemies);
    // The cast avoids integer division: 3 of 4 gives 0.75, not 0. With a total of 0 the text
    // changes but the bar keeps its value.
    if (progressBar && totalEnemies > 0) progressBar->SetValue(static_cast<float>(killed) / totalEnemies);
}
