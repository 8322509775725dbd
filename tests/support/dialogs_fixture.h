#pragma once
#include "core/game_info.h"
#include "core/run_time_loader.h"
#include "platform/app/app_options.h"
#include "platform/services/ads_service.h"
#include "platform/services/service_pump.h"
#include "services/ad_manager_vantor.h"
#include "services/ads_manager.h"
#include "services/data_manager.h"
#include "support/battle_fixture.h"
#include "ui/coins/stack_add_gold_controller.h"
#include "ui/dialogs/lose_dialog.h"
#include "ui/dialogs/pause_dialog.h"
#include "ui/dialogs/win_dialog.h"
#include "ui/hud/gameplay_ui.h"

// The battle scene with its real dialogs, the ads managers made at start-up as the game makes them,
// and a fresh local advertising service run as the headless driver runs it (ads finish unless the
// test says otherwise, a frame or two after they are shown).
class DialogsFixture : public BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        ResetAds();
        AppOptions::Current().headless = true;
        RunTimeLoader::LoadManagers();
    }
    void TearDown() override {
        BattleFixture::TearDown();
        ResetAds();
    }
    static void ResetAds() {
        ServicePump::Reset();
        Advertisement::Reset();
        AppOptions::Current() = AppOptions{};
    }

    static GameplayUI& UI() { return *GameplayUI::Instance; }
    static WinDialog& Win() { return *UI().winDialog; }
    static LoseDialog& Lose() { return *UI().loseDialog; }
    static PauseDialog& Pause() { return *UI().pauseDialog; }
    static int Coins() { return GameInfo::COIN.Value(); }
    // Runs frames until every coin owed has been counted up.
    static void FinishCountUp() {
        for (int i = 0; i < 200000 && StackAddGoldController::Instance && StackAddGoldController::Instance->Owed() > 0;
             ++i)
            TickFrames(1);
    }
    // Long enough for a dialog's entrance, after which its buttons take presses.
    static constexpr float EntranceSeconds = 0.5f;
    // Ads load a second (real) after the service starts.
    static void AdsLoaded() { TickSeconds(1.1f); }
};
