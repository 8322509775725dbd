#pragma once
#include "platform/object/behaviour.h"
#include "platform/object/object.h"

class Button;
class EndlessDialog;
class EndlessSceneController;
class PauseDialog;

// The endless scene's HUD: its pause button (and the back key) open the pause dialog, and its replay
// action starts the run over from the first wave. Once the fighter is down they do nothing: the
// result follows.
class EndlessUI : public Behaviour {
public:
    void OnPauseButtonClicked();
    // Bound to the replay key of the scene's pause dialog.
    void Replay();
    // The back key: pauses the run, or resumes it from the pause dialog.
    void OnBackKey();

    Ref<Button> pauseButton;
    Ref<PauseDialog> pauseDialog;
    Ref<EndlessDialog> endlessDialog;             // the result; while it is open the back key does nothing
    Ref<EndlessSceneController> sceneController;  // the run, which says when it is over

protected:
    void Awake() override;
    void Update() override;
};
