#include "endless/endless_ui.h"

#include "core/logic_m.h"
#include "endless/endless_dialog.h"
#include "endless/endless_scene_controller.h"
#include "platform/input/input.h"
#include "platform/object/game_object.h"
#include "platform/ui/button.h"
#include "ui/dialogs/pause_dialog.h"

void EndlessUI::Awake() {
    // Arrived from the menu's curtain: a stale isLoadingEndless would send a later adventure revive
    // to the endless dialog.
    LogicM::ClearLoadingFlags();
    if (pauseButton) pauseButton->onClick.Subscribe(this, &EndlessUI::OnPauseButtonClicked);
}

void EndlessUI::Update() {
    if (Input::GetKeyDown(KeyCode::Escape)) OnBackKey();
}

void EndlessUI::OnPauseButtonClicked() {
    // The fighter is down: the run's payout is decided and its result must not be skipped.
    if (sceneController && sceneController->RunIsOver()) return;
    if (pauseDialog) pauseDialog->Show();
}

void EndlessUI::OnBackKey() {
    if (!pauseDialog) return;
    if (sceneController && sceneController->RunIsOver()) return;
    if (pauseDialog->gameObject()->activeSelf()) {
        pauseDialog->OnResumeButtonClicked();
        return;
    }
    if (!(endlessDialog && endlessDialog->gameObject()->activeSelf())) OnPauseButtonClicked();
}

void EndlessUI::Replay() {
    if (sceneController) sceneController->RestartRun();
}
