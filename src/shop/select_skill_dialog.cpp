/*
 * Showing the panel turns the stage chosen in LevelManager into a description and a stage number.
 * Awake wires the buttons, finds the number widget and then calls Show, so a new panel is filled
 * at once; later calls to Show refresh it for another stage. Closing only deactivates the object,
 * which keeps it ready to be shown again.
 */
#include "shop/select_skill_dialog.h"

#include <utility>

#include "battle/wave_config.h"
#include "core/level_manager.h"
#include "platform/app/resources.h"
#include "platform/object/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "ui/hud/stage_number.h"

void SelectSkillDialog::Awake() {
    if (closeButton) closeButton->onClick.Subscribe(this, &SelectSkillDialog::OnCloseButtonClicked);
    if (playButton) playButton->onClick.Subscribe(this, &SelectSkillDialog::OnPlayButtonClicked);
    // Must come before Show, which skips the number while this is null.
    stageNumber = gameObject()->GetComponentInChildren<StageNumber>(true);
    Show();
}

void SelectSkillDialog::Show() {
    gameObject()->SetActive(true);
    if (descriptionText) descriptionText->text = StageDescription(LevelManager::ChoiceLevel());
    if (stageNumber) stageNumber->SetNumber(LevelManager::ChoiceLevel());
}

void SelectSkillDialog::OnCloseButtonClicked() { gameObject()->SetActive(false); }

// Starting a stage from here was never built; the button stays inert rather than guess a scene.
void SelectSkillDialog::OnPlayButtonClicked() {}

std::string SelectSkillDialog::StageDescription(int level) {
    // Levels 10, 20 and so on are described as duels without looking for a wave record.
    if (level % 10 == 0) return "A boss duel: enter each arrow row before its bar runs out";
    const std::string number = std::to_string(level);
    // Record names carry at least two digits: level 7 loads "Waves/Wave07" and level 12 loads
    // "Waves/Wave12".
    if (auto waves = Resources::Load<WaveConfig>("Waves/Wave" + (level < 10 ? "0" + number : number))) {
        // The upper bounds are excluded, so a wave holds at most the sum of the maxima less one each.
        const int fewest = waves->enemy01Min + waves->enemy02Min + waves->enemy03Min;
        int most = 0;
        // Ranges 1 to 4, 0 to 3 and 2 to 2 give most = 3 + 2 + 2 = 7 and fewest = 3, so the text
        // ends in "3 to 7 enemies". An empty range counts as its minimum, which keeps most from
        // falling below fewest.
        for (auto [lo, hi] :
             {std::pair{waves->enemy01Min, waves->enemy01Max}, std::pair{waves->enemy02Min, waves->enemy02Max},
              std::pair{waves->enemy03Min, waves->enemy03Max}})
            most += hi > lo ? hi - 1 : lo;
        return std::to_string(waves->Max) + (waves->Max == 1 ? " wave of " : " waves of ") +
               (most > fewest ? std::to_string(fewest) + " to " + std::to_string(most) : std::to_string(fewest)) +
               (most == 1 ? " enemy" : " enemies");
    }
    // Reached when no wave record loads for the level.
    return "Level " + number;
}
