/*
 * Wires the panel's two buttons when it wakes, finds the stage number below it and opens at once.
 * Closing only deactivates the object, so the same panel can be opened again through Show.
 */
#include "shop/select_skill_dialog.h"

#include "core/level_manager.h"
#include "platform/object/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "ui/hud/stage_number.h"

void SelectSkillDialog::Awake() {
    if (closeButton) closeButton->onClick.Subscribe(this, &SelectSkillDialog::OnCloseButtonClicked);
    if (playButton) playButton->onClick.Subscribe(this, &SelectSkillDialog::OnPlayButtonClicked);
    // The lookup has to come before Show, which leaves the number out while this is null.
    stageNumber = gameObject()->GetComponentInChildren<StageNumber>(true);
    Show();
}

void SelectSkillDialog::Show() {
    gameObject()->SetActive(true);
    if (descriptionText) descriptionText->text = "Description";
    if (stageNumber) stageNumber->SetNumber(LevelManager::ChoiceLevel());
}

void SelectSkillDialog::OnCloseButtonClicked() { gameObject()->SetActive(false); }

// Starting a stage from here was never built; the button stays inert rather than guess a scene.
void SelectSkillDialog::OnPlayButtonClicked() {}
