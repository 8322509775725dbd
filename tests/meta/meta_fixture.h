#pragma once
#include <string>

#include "core/game_info.h"
#include "core/run_time_loader.h"
#include "meta/time_manager.h"
#include "platform/app/pref_store.h"
#include "platform/object/world.h"
#include "platform/services/http_client.h"
#include "platform/services/local_ads.h"
#include "platform/services/services_fixture.h"
#include "platform/ui/canvas.h"
#include "platform/ui/text.h"
#include "scenes/menu_rewards.h"
#include "support/event_capture.h"
#include "support/game_fixture.h"

// The reward widgets on a bare canvas, with the managers the game makes at start-up and the
// platform services run as the headless driver runs them: the world-time service answers what
// AnswerTime queues, ads finish unless told otherwise.
class MetaFixture : public FreshServices<GameFixture> {
protected:
    void SetUp() override {
        FreshServices<GameFixture>::SetUp();
        LocalAds::SetHeadlessOutcome(LocalAds::Outcome::Finished);
        RunTimeLoader::LoadManagers();
    }
    void TearDown() override {
        LocalAds::SetHeadlessOutcome(LocalAds::Outcome::Finished);
        FreshServices<GameFixture>::TearDown();
    }

    // A world-time answer as the public service writes it, for this local date and time.
    static std::string Answer(const std::string& localIso) {
        return R"({"abbreviation":"+07","client_ip":"127.0.0.1","datetime":")" + localIso +
               R"(.123456+07:00","day_of_week":5,"dst":false,"timezone":"Asia/Bangkok","utc_offset":"+07:00"})";
    }
    // Queues the answer and runs frames until the question out now has it.
    static void AnswerTime(const std::string& localIso) {
        Http::AnswerNextWithBody(Answer(localIso));
        TickFrames(3);
    }

    MenuRewards::Widgets BuildMenu() {
        World::BuildScope scope;
        Canvas* canvas = Canvas::Create("MenuCanvas");
        widgets = MenuRewards::Build(canvas->rectTransform(), canvas->rectTransform(), nullptr, nullptr);
        return widgets;
    }

    static int Coins() { return GameInfo::COIN.Value(); }

    MenuRewards::Widgets widgets;
    EventCapture events;
};
