#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/object/object.h"
#include "platform/render/renderer.h"
#include "platform/services/ads_service.h"
#include "platform/services/service_panel.h"

// The advertising service of this build, which shows no real ads. Windowed, an ad is a full-screen
// "Advertisement" panel with a countdown: closing it early is a skip, closing it after the
// countdown a finished ad. Headless, the driver's `ads finished|skipped|failed [S]` and
// `ads unavailable` decide how the ads that follow end (finished at once until told otherwise;
// unavailable means no placement is ever ready). Every shown ad covers the game until it ends
// (Application::SetCovered).
class LocalAds : public AdsService {
public:
    enum class Outcome { Finished, Skipped, Failed, Unavailable };
    // Headless: each following ad ends with `outcome` after `seconds` of real time on the screen
    // (0: in the frame after it starts).
    static void SetHeadlessOutcome(Outcome outcome, double seconds = 0);

    LocalAds();
    ~LocalAds() override;

    void Initialize(const std::string& gameId, bool testMode) override;
    bool isInitialized() const override { return initialized_; }
    bool IsReady(const std::string& placement) const override;
    void Show(const std::string& placement, std::function<void(ShowResult)> done = {}) override;
    bool isShowing() const override { return showing_; }

    void AddListener(AdsListener* listener) override;
    void RemoveListener(AdsListener* listener) override;

    void SetBannerPosition(BannerPosition position) override { bannerPosition_ = position; }
    void ShowBanner(const std::string& placement) override;
    void HideBanner(bool destroy = false) override;
    bool isBannerShowing() const override { return bannerShowing_; }
    BannerPosition bannerPosition() const { return bannerPosition_; }

    // The open panel while a windowed ad runs (tests tap its buttons).
    ServicePanel* panel() const;

private:
    struct Listener {
        AdsListener* listener = nullptr;
        const Object* object = nullptr;  // set when the listener is an engine object
        uint32_t slot = 0, generation = 0;
        bool Alive() const { return !object || Object::Resolve(slot, generation) != nullptr; }
    };
    template <class F>
    void Notify(F&& call);
    void Poll();
    void Finish(ShowResult result);
    void OpenPanel();
    void UpdatePanel();
    void FailLater(const std::string& placement, std::function<void(ShowResult)> done, const std::string& message);
    friend class Advertisement;
    // Stops polling and closes its panel and banner (before it is replaced).
    void Detach();
    bool LoadedNow() const;

    std::vector<Listener> listeners_;
    std::vector<std::string> reportedReady_;
    std::string placement_;  // of the ad being shown
    std::function<void(ShowResult)> done_;
    double initializedAt_ = 0;   // realtime
    double shownAt_ = 0;         // realtime the panel opened
    double headlessEndsAt_ = 0;  // realtime a held headless ad ends
    ShowResult headlessResult_ = ShowResult::Finished;
    bool headlessHeld_ = false;  // a headless ad stays on the screen until headlessEndsAt_
    bool initialized_ = false;
    bool showing_ = false;
    bool panelMode_ = false;
    bool panelOpened_ = false;
    bool bannerShowing_ = false;
    std::string bannerPlacement_;
    BannerPosition bannerPosition_ = BannerPosition::BottomCenter;
    Ref<ServicePanel> panel_;
    Ref<Renderer> banner_;
    int poller_ = 0;
    std::shared_ptr<const void> lifetime_ = std::make_shared<int>(0);  // queued answers run while it lives
};
