#pragma once
#include "platform/base/math.h"
#include "platform/object/behaviour.h"
#include "platform/object/game_object.h"
#include "platform/object/object.h"
#include "ui/dialogs/lose_dialog.h"
#include "ui/dialogs/pause_dialog.h"
#include "ui/dialogs/win_dialog.h"
#include "ui/levels/select_map_dialog.h"

class Animator;
class Button;
class Text;

// The battle HUD hub: holds the battle's dialogs and navigation, and shows the floating "+N" coin
// label that credits its coins when it has finished rising.
class GameplayUI : public Behaviour {
public:
    static inline Ref<GameplayUI> Instance;

    void ShowWinDialog(int coin);
    void ShowLoseDialog(int coin);
    void ShowMapSelectDialog(bool show);
    void OnPauseButtonClicked();
    // The level's end (a win or a loss) is decided and its dialog will follow: from now on the
    // pause button and the back key do nothing, so the result cannot be skipped.
    void EndDecided();
    // The back key: from the level select to the menu; in a battle it opens the pause dialog, and
    // resumes from it when it is open.
    void OnBackKey();
    void GoShop();
    void GoMainMenu();
    void BackButtonClick();
    void BackButtonOut();
    void ReplayClick();
    // Coins are credited only when the label's rise completes.
    void AddCoinWithEffect(int Coin);
    // The same rise for coins already credited (a Magnet's).
    void ShowCoinRise(int coin);

    Ref<SelectMapDialog> selectMapDialog;
    Ref<WinDialog> winDialog;
    Ref<LoseDialog> loseDialog;
    Ref<PauseDialog> pauseDialog;
    Ref<Button> pauseButton;
    Ref<Text> coinEffectText;
    Vector3 StartCoinEffectPos;  // world (canvas) position of coinEffectText at creation
    Ref<GameObject> backButtonGo;
    Ref<Animator> LoadingAnimator;  // the scene-change curtain; trigger "On"

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    bool endDecided_ = false;
};
