#pragma once
#include <string>
#include <vector>

#include "platform/services/device_clock.h"
#include "platform/services/local_mobile_services.h"
#include "platform/services/mobile_services.h"
#include "support/dialogs_fixture.h"
#include "ui/menu/main_menu_ui.h"

// The menu scenes as the game runs them: managers from start-up, the local ads and services kit,
// a device clock the test sets, and the battle's small assets for the scenes the menu leads to.
class MenuFixture : public DialogsFixture {
protected:
    void SetUp() override {
        Mobile::Reset();
        DialogsFixture::SetUp();
        DeviceClock::Set("2026-03-01T10:00:00");
    }
    void TearDown() override {
        DialogsFixture::TearDown();
        DeviceClock::UseSystemClock();
        Mobile::Reset();
    }
    // The seconds from 1 January 2020 00:00 to the clock set above.
    static constexpr double ClockSince2020 = 194522400;

    // A returning player (the first level has been started before).
    static void Returning() { PrefStore::SetInt("FIRSTTIME", 1); }
    // Loads "MainMenu" and runs its first frames.
    static void OpenMenu() {
        SceneManager::LoadScene("MainMenu");
        TickFrames(2);
    }
    static MainMenuUI& Menu() { return *MainMenuUI::Instance; }
    static LocalMobileServices& Kit() { return dynamic_cast<LocalMobileServices&>(Mobile::Get()); }

    // The scenes the curtain loaded, in order.
    std::vector<std::string> CurtainTargets() const {
        std::vector<std::string> out;
        for (const Json& e : events.Of("curtain")) out.push_back(e["target"]);
        return out;
    }
    bool InterstitialShown() const {
        for (const Json& ad : events.Of("ad"))
            if (ad.value("placement", "") == "video") return true;
        return false;
    }
};
