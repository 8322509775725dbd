#include "ui/dialogs/watch_replay_button.h"

#include "platform/app/game_loop.h"
#include "platform/base/event_log.h"
#include "platform/object/game_object.h"
#include "platform/replay/replay_shelf.h"
#include "platform/ui/button.h"

namespace {
// The step the run's scene began at: the last load of a battle or of an endless run (the endless
// boss's scene is the same run going on).
long runStart = 0;
const StartupHook followRuns(1, [] {
    static int listener = -1;
    if (listener >= 0) EventLog::RemoveListener(listener);
    runStart = 0;
    listener = EventLog::AddListener([](const Json& line) {
        if (line.value("event", "") != "scene") return;
        const std::string scene = line.value("name", "");
        if (scene == "GamePlay" || scene == "Endless" || scene == "StickDuel" || scene == "CubeRunner")
            runStart = line.value("frame", 0L);
    });
});
}  // namespace

void WatchReplayButton::RunEnded(GameObject* dialogRoot, const char* kind, int number, int score) {
    ReplayShelf::Keep(kind, number, score, runStart);
    if (!dialogRoot || !MakeKey || !ReplayShelf::CanWatch() || ReplayShelf::LastKept().empty()) return;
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
