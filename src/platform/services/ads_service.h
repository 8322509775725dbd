#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

// How a shown advertisement ended, with the advertising service's numbering.
enum class ShowResult { Failed = 0, Skipped = 1, Finished = 2 };
const char* ToString(ShowResult result);  // "failed", "skipped", "finished"

// Where the banner sits on the screen.
enum class BannerPosition { TopLeft, TopCenter, TopRight, Center, BottomLeft, BottomCenter, BottomRight };

// The build's advertising settings. The game identifier is a setting: ads code reads it from here
// and never spells it out itself.
struct AdsSettings {
    std::string gameId = "sidestrike-local";  // identifier registered with the advertising service
    bool testMode = false;
    // Placements the service loads after initialisation (it reports each one ready).
    std::vector<std::string> placements{"video", "rewardedVideo", "bannerPlacement"};
    float loadSeconds = 1.0f;       // real seconds from initialisation until placements are ready
    float countdownSeconds = 5.0f;  // real seconds the local panel runs before it can be closed as watched

    static AdsSettings& Current();
};

// Receives the advertising service's reports, always on the game thread. A listener that is also an
// engine object is dropped automatically once that object is destroyed.
class AdsListener {
public:
    virtual ~AdsListener() = default;
    virtual void OnAdReady(const std::string& /*placement*/) {}
    virtual void OnAdError(const std::string& /*message*/) {}
    virtual void OnAdStarted(const std::string& /*placement*/) {}
    virtual void OnAdFinished(const std::string& /*placement*/, ShowResult /*result*/) {}
};

// The advertising service: placements that load after initialisation, full-screen ads with a
// result, and a banner. Every report and callback arrives at a later frame on the game thread;
// every ended ad is logged as an `ad` event {placement, result}.
class AdsService {
public:
    virtual ~AdsService() = default;

    virtual void Initialize(const std::string& gameId, bool testMode) = 0;
    virtual bool isInitialized() const = 0;
    virtual bool IsReady(const std::string& placement) const = 0;
    // Shows a full-screen ad; `done` (optional) gets the result, after the listeners' OnAdStarted.
    virtual void Show(const std::string& placement, std::function<void(ShowResult)> done = {}) = 0;
    virtual bool isShowing() const = 0;

    virtual void AddListener(AdsListener* listener) = 0;
    virtual void RemoveListener(AdsListener* listener) = 0;

    virtual void SetBannerPosition(BannerPosition position) = 0;
    virtual void ShowBanner(const std::string& placement) = 0;
    // Hides the banner; `destroy` also unloads it (a later ShowBanner loads it again).
    virtual void HideBanner(bool destroy = false) = 0;
    virtual bool isBannerShowing() const = 0;
};

// The running advertising service: the local one unless a platform installs its own.
class Advertisement {
public:
    static AdsService& Get();
    static void Install(std::unique_ptr<AdsService> service);
    // A fresh local service with default settings (tests).
    static void Reset();
};
