#pragma once
#include "platform/app/app_options.h"
#include "platform/app/game_loop.h"
#include "platform/services/ads_service.h"
#include "platform/services/analytics.h"
#include "platform/services/device_clock.h"
#include "platform/services/http_client.h"
#include "platform/services/mobile_services.h"
#include "platform/services/open_url.h"
#include "platform/services/screen_capture.h"
#include "platform/services/service_pump.h"
#include "support/engine_fixture.h"

// Fresh platform services, run as the headless driver runs them, over a fixture: the engine's
// (ServicesFixture) or the game's.
template <class Fixture>
class FreshServices : public Fixture {
protected:
    void SetUp() override {
        Fixture::SetUp();
        ResetServices();
        AppOptions::Current().headless = true;
    }
    void TearDown() override {
        ResetServices();
        Fixture::TearDown();
    }
    static void ResetServices() {
        Http::Reset();
        ServicePump::Reset();
        Advertisement::Reset();
        Mobile::Reset();
        Analytics::Reset();
        DeviceClock::UseSystemClock();
        GameLoop::SetPresenter(nullptr);
        UrlOpener::SetHook(nullptr);
        AppOptions::Current() = AppOptions{};
    }
};

// A fresh engine plus fresh platform services.
using ServicesFixture = FreshServices<EngineFixture>;
