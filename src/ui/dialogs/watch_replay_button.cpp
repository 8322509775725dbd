/*
 * Keeps the finished run and gives the result dialog a button that plays it back.
 */
#include "ui/dialogs/watch_replay_button.h"

#include "platform/object/game_object.h"
#include "platform/replay/replay_shelf.h"
#include "platform/ui/button.h"
#include "ui/dialogs/run_result_report.h"

void WatchReplayButton::RunEnded(GameObject* dialogRoot, const char* kind, int number, int score) {
    // Done before the checks below, so the result still goes to the score report where no key can
    // be made.
    RunResultReport::Kept(ReplayShelf::Keep(kind, number, score, RunResultReport::RunStart()));
    if (!dialogRoot || !MakeKey || !ReplayShelf::CanWatch() || ReplayShelf::LastKept().empty()) return;
    // The true argument includes inactive children, as the dialog may still be hidden at this
    // point.
    if (dialogRoot->GetComponentInChildren<WatchReplayButton>(true)) return;  // made at an earlier result
    if (Button* key = MakeKey(dialogRoot)) key->gameObject()->AddComponent<WatchReplayButton>()->button = key;
}

void WatchReplayButton::OnEnable() {
    if (button) button->onClick.Subscribe(this, &WatchReplayButton::Clicked);
}

void WatchReplayButton::OnDisable() {
    if (button) button->onClick.Unsubscribe(this, &WatchReplayButton::Clicked);
}

void WatchReplayButton::Clicked() { ReplayShelf::Watch(ReplayShelf::LastKept()); }
