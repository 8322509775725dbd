/*
 * Gives the level flow one static access point to the battle's dialogs and the back button. Each
 * call passes through only when its reference is set, so a scene without that widget simply skips
 * it.
 */
#pragma once
#include "battle/lose_dialog.h"
#include "battle/pending_call.h"
#include "battle/select_map_dialog.h"
#include "battle/win_dialog.h"
#include "platform/behaviour.h"
#include "platform/game_object.h"
#include "platform/object.h"

// The battle HUD hub that owns the battle's dialogs. Only what the level flow reaches exists yet.
class GameplayUI : public Behaviour {
public:
    static inline Ref<GameplayUI> Instance;

    void ShowMapSelectDialog(bool show) {
        if (selectMapDialog) selectMapDialog->gameObject()->SetActive(show);
    }
    // One-way: nothing in this class shows the button again.
    void BackButtonOut() {
        if (backButtonGo) backButtonGo->SetActive(false);
    }
    void ShowWinDialog(int coin) {
        if (winDialog) winDialog->Show(coin);
    }
    void ShowLoseDialog(int coin) {
        if (loseDialog) loseDialog->Show(coin);
    }

    Ref<SelectMapDialog> selectMapDialog;
    Ref<WinDialog> winDialog;
    Ref<LoseDialog> loseDialog;
    Ref<GameObject> backButtonGo;

protected:
    void Awake() override { Instance = this; }
};
