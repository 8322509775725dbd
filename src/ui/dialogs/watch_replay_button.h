#pragma once
#include <functional>

#include "platform/object/behaviour.h"
#include "platform/object/object.h"

class Button;
class GameObject;

// The result dialogs' "watch replay" key: a click opens the replay of the run just ended
// (ReplayShelf::Watch). The key is made only once there is a kept run to watch and something to
// show it, so a game that records nothing builds exactly what it did without the key.
class WatchReplayButton : public Behaviour {
public:
    // The dialog `dialogRoot` opened on a result: the run is kept as `kind` ("level" or "endless")
    // `number` with `score`, and the dialog gets its key when the run can be watched.
    static void RunEnded(GameObject* dialogRoot, const char* kind, int number, int score);
    // Makes the key on a dialog (set by the scene builders, which hold the UI kit).
    static inline std::function<Button*(GameObject* dialogRoot)> MakeKey;

    Ref<Button> button;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Clicked();
};
