/*
 * Runs the whole life of an ad locally, as a countdown panel in a windowed run or with a preset
 * outcome in a headless one. Show claims the single ad slot and posts the start, which covers the
 * game and then opens the panel or settles how the headless ad ends. Poll reports loaded
 * placements, updates the countdown and ends held ads, and Finish uncovers the game before it
 * reports the result. Posted steps are tied to lifetime_, so Detach drops them by letting go of
 * it. Advertisement owns the installed service and creates a LocalAds on first use.
 */
#include "platform/services/local_ads.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/app/app_options.h"
#include "platform/app/application.h"
#include "platform/base/event_log.h"
#include "platform/driver/driver_commands.h"
#include "platform/object/game_object.h"
#include "platform/services/service_pump.h"
#include "platform/time/time.h"
#include "platform/ui/canvas_metrics.h"

namespace {
// Static rather than per service, so the chosen outcome survives a change of service until
// Advertisement::Reset puts it back.
LocalAds::Outcome& HeadlessOutcome() {
    static LocalAds::Outcome o = LocalAds::Outcome::Finished;
    return o;
}
double& HeadlessSeconds() {
    static double seconds = 0;
    return seconds;
}

// The driver's `ads` command: what the following ads end with.
std::optional<LocalAds::Outcome> OutcomeNamed(const std::string& name) {
    if (name == "finished") return LocalAds::Outcome::Finished;
    if (name == "skipped") return LocalAds::Outcome::Skipped;
    if (name == "failed") return LocalAds::Outcome::Failed;
    if (name == "unavailable") return LocalAds::Outcome::Unavailable;
    return std::nullopt;
}
static const DriverCommandRegistrar adsCommand(
    60, {"ads",
         {"finished|skipped|failed [S]", "unavailable"},
         "how the following ads end, each after S s of real time on the screen (default 0)",
         [](ScriptCommand& c) -> std::string {
             double seconds = 0;
             if (c.args.empty() || c.args.size() > 2 || !OutcomeNamed(c.args[0]))
                 return "ads needs finished, skipped, failed or unavailable";
             if (c.args.size() == 2 && c.args[0] == "unavailable") return "ads unavailable takes no seconds";
             if (c.args.size() == 2 && !ScriptNumber(c.args[1], seconds))
                 return "ads " + c.args[0] + ": \"" + c.args[1] + "\" is not a number of seconds";
             return "";
         },
         [](DriverControl&, const ScriptCommand& c) -> std::string {
             double seconds = 0;
             // The check step only validated the text, so the number is parsed again here. The
             // same check is why the optional can be dereferenced without a test.
             if (c.args.size() == 2) ScriptNumber(c.args[1], seconds);
             LocalAds::SetHeadlessOutcome(*OutcomeNamed(c.args[0]), seconds);
             return "";
         },
         /*restIsOneArgument=*/false,
         /*replayed=*/true});

void LogAd(const std::string& placement, ShowResult r) {
    EventLog::Emit("ad", {{"placement", placement}, {"result", ToString(r)}});
}

// The banner strip: a plain box where a real banner would be.
class AdBanner : public Renderer {
public:
    BannerPosition position = BannerPosition::BottomCenter;
    Vector2 size{960, 120};  // canvas units

    void Draw(DrawList& list) override {
        Vector2 canvas = CanvasMetrics::Size();
        // The position's numeric value picks the place, so this depends on the order of the enum:
        // 0 to 2 lie against the far y edge, 3 at half height and the others at y = 0, while 0 and
        // 4 hug x = 0 and 2 and 6 the opposite side. On a canvas 1920 wide, value 6 centres the
        // 960-wide box at x = 1440.
        int col = static_cast<int>(position);
        float x = canvas.x / 2, y = size.y / 2;
        if (col == 0 || col == 4) x = size.x / 2;
        if (col == 2 || col == 6) x = canvas.x - size.x / 2;
        if (col <= 2) y = canvas.y - size.y / 2;
        if (col == 3) y = canvas.y / 2;
        list.Begin(DrawSpace::Canvas, ServicePanel::CanvasOrder - 1, 0);
        list.Polygon({{x - size.x / 2, y - size.y / 2},
                      {x + size.x / 2, y - size.y / 2},
                      {x + size.x / 2, y + size.y / 2},
                      {x - size.x / 2, y + size.y / 2}},
                     Color::Hex(0xE5E9F0));
        list.Text("Advertisement", {x, y}, 40, Color::Hex(0x3B4252));
    }
};
}  // namespace

const char* ToString(ShowResult r) {
    switch (r) {
        case ShowResult::Failed:
            return "failed";
        case ShowResult::Skipped:
            return "skipped";
        case ShowResult::Finished:
            return "finished";
    }
    return "failed";
}

AdsSettings& AdsSettings::Current() {
    static AdsSettings s;
    return s;
}

void LocalAds::SetHeadlessOutcome(Outcome o, double seconds) {
    HeadlessOutcome() = o;
    HeadlessSeconds() = seconds;
}

// The poller captures a bare `this`, so Detach must remove it before the service is replaced.
LocalAds::LocalAds() {
    poller_ = ServicePump::AddPoller([this] { Poll(); });
}

// Nothing here touches the world or the pump: at process exit either may already be gone.
LocalAds::~LocalAds() = default;

// Letting go of lifetime_ keeps a start that is still queued from covering the game afterwards. An
// ad cut off here reports no result, to listeners or to its callback.
void LocalAds::Detach() {
    ServicePump::RemovePoller(poller_);
    poller_ = 0;
    lifetime_.reset();  // answers still queued for this service are dropped
    if (showing_) Application::SetCovered(false);
    if (ServicePanel* p = panel_.get()) p->Close();
    if (Renderer* b = banner_.get()) Destroy(b->gameObject());
}

ServicePanel* LocalAds::panel() const { return panel_.get(); }

// Drops dead listeners, then walks a copy, so a callback may add or remove listeners without
// upsetting the loop. Alive is asked again before each call because an earlier callback may have
// destroyed a later listener. One added during the round hears from the next round on.
template <class F>
void LocalAds::Notify(F&& call) {
    listeners_.erase(std::remove_if(listeners_.begin(), listeners_.end(), [](const Listener& l) { return !l.Alive(); }),
                     listeners_.end());
    auto snapshot = listeners_;
    for (const auto& l : snapshot)
        if (l.Alive()) call(*l.listener);
}

void LocalAds::AddListener(AdsListener* listener) {
    if (!listener) return;
    Listener l;
    l.listener = listener;
    // For an engine object the slot and generation are kept, so its death can be noticed without
    // touching the pointer. Any other listener counts as alive until RemoveListener takes it out.
    if (const auto* o = dynamic_cast<const Object*>(listener)) {
        l.object = o;
        l.slot = o->SlotIndex();
        l.generation = o->SlotGeneration();
    }
    listeners_.push_back(l);
}

// Removes one entry per call, so a listener added twice has to be removed twice.
void LocalAds::RemoveListener(AdsListener* listener) {
    auto it =
        std::find_if(listeners_.begin(), listeners_.end(), [&](const Listener& l) { return l.listener == listener; });
    if (it != listeners_.end()) listeners_.erase(it);
}

void LocalAds::Initialize(const std::string& gameId, bool /*testMode*/) {
    if (gameId.empty()) {
        ServicePump::Post(lifetime_, [this] { Notify([](AdsListener& l) { l.OnAdError("no game identifier"); }); });
        return;
    }
    if (initialized_) return;  // initialising again is harmless, as with the real service
    initialized_ = true;
    // The loading time counts from here.
    initializedAt_ = Time::realtimeAsDouble();
    reportedReady_.clear();
}

// Evaluated afresh on each call, so switching the headless outcome to unavailable and back turns
// readiness off and on again without a new loading time. The 1e-9 keeps rounding from delaying
// readiness by a frame.
bool LocalAds::LoadedNow() const {
    if (!initialized_) return false;
    if (AppOptions::Current().headless && HeadlessOutcome() == Outcome::Unavailable) return false;
    return Time::realtimeAsDouble() - initializedAt_ >= AdsSettings::Current().loadSeconds - 1e-9;
}

// All non-empty placements become ready at the same moment; the configured list only decides which
// ones Poll announces.
bool LocalAds::IsReady(const std::string& placement) const { return !placement.empty() && LoadedNow(); }

// Posted, so that a refused Show returns before its callback runs. It leaves showing_ and done_
// alone, and a refused second ad therefore does not disturb the one on the screen.
void LocalAds::FailLater(const std::string& placement, std::function<void(ShowResult)> done,
                         const std::string& message) {
    ServicePump::Post(lifetime_, [this, placement, done = std::move(done), message] {
        Notify([&](AdsListener& l) { l.OnAdError(message); });
        LogAd(placement, ShowResult::Failed);
        Notify([&](AdsListener& l) { l.OnAdFinished(placement, ShowResult::Failed); });
        if (done) done(ShowResult::Failed);
    });
}

void LocalAds::Show(const std::string& placement, std::function<void(ShowResult)> done) {
    if (showing_) return FailLater(placement, std::move(done), "an ad is already showing");
    if (!IsReady(placement)) return FailLater(placement, std::move(done), "placement " + placement + " is not ready");
    // Set now and not in the posted step, so a second Show before the ad starts is already
    // refused.
    showing_ = true;
    placement_ = placement;
    done_ = std::move(done);
    panelMode_ = !AppOptions::Current().headless;
    ServicePump::Post(lifetime_, [this, placement] {
        Notify([&](AdsListener& l) { l.OnAdStarted(placement); });
        Application::SetCovered(true);
        if (panelMode_) {
            OpenPanel();
            return;
        }
        // The outcome is read when the ad starts, not when it was asked for. If it became
        // unavailable in between, the ad ends as failed.
        ShowResult r = HeadlessOutcome() == Outcome::Finished  ? ShowResult::Finished
                       : HeadlessOutcome() == Outcome::Skipped ? ShowResult::Skipped
                                                               : ShowResult::Failed;
        // With 5 seconds and a start at 12, Poll ends the ad at the first step where the clock
        // reads 17 or more.
        if (HeadlessSeconds() > 0) {
            headlessResult_ = r;
            headlessEndsAt_ = Time::realtimeAsDouble() + HeadlessSeconds();
            headlessHeld_ = true;
            return;
        }
        // Queued rather than called, which keeps the start and the end of the ad in separate
        // steps.
        ServicePump::Post(lifetime_, [this, r] { Finish(r); });
    });
}

// Does nothing when no ad is showing, so an end that arrives twice is reported once. The state is
// cleared before anyone is told, which lets a listener or the callback show the next ad straight
// away.
void LocalAds::Finish(ShowResult result) {
    if (!showing_) return;
    showing_ = false;
    panelOpened_ = false;
    headlessHeld_ = false;
    // The game goes on before it hears how the ad ended, as a phone's game comes back first.
    Application::SetCovered(false);
    if (ServicePanel* p = panel_.get()) p->Close();
    panel_ = nullptr;
    std::string placement = placement_;
    // Taken into a local first: a listener that calls Show during the notification stores a new
    // callback in done_.
    auto done = std::move(done_);
    done_ = nullptr;
    LogAd(placement, result);
    Notify([&](AdsListener& l) { l.OnAdFinished(placement, result); });
    if (done) done(result);
}

void LocalAds::OpenPanel() {
    ServicePanel* p = ServicePanel::Open("Advertisement");
    p->fullScreen = true;
    p->title = "Advertisement";
    p->panelColor = Color::Hex(0x101820);
    // The empty second line is the slot UpdatePanel writes the countdown into; it also expects the
    // close button as the first entry of buttons.
    p->lines = {"Sidestrike: tap left, tap right, win.", ""};
    // The result is settled at the moment of the tap: with a 5 s countdown, closing after 4.9 s is
    // a skip and after 5 s a finished ad.
    p->buttons.push_back(ServicePanel::Button{"adCloseButton", "Skip", {}, {220, 90}, [this] {
                                                  bool watched = Time::realtimeAsDouble() - shownAt_ >=
                                                                 AdsSettings::Current().countdownSeconds - 1e-9;
                                                  Finish(watched ? ShowResult::Finished : ShowResult::Skipped);
                                              }});
    // The panel and its opening time must be set before UpdatePanel, which reads both.
    panel_ = p;
    panelOpened_ = true;
    shownAt_ = Time::realtimeAsDouble();
    UpdatePanel();
}

void LocalAds::UpdatePanel() {
    ServicePanel* p = panel_.get();
    if (!p) return;
    double left = AdsSettings::Current().countdownSeconds - (Time::realtimeAsDouble() - shownAt_);
    // Rounds up, so 3.8 s left shows 4 and the count never shows 0. The 1e-9 matches the test in
    // the button, so the label turns to "Close" just when a tap begins to count as watched.
    int seconds = static_cast<int>(std::ceil(left - 1e-9));
    p->lines[1] = seconds > 0 ? "Reward in " + std::to_string(seconds) : "Thanks for watching!";
    Vector2 canvas = CanvasMetrics::Size();
    auto& close = p->buttons[0];
    close.label = seconds > 0 ? "Skip" : "Close";
    // Worked out at each update so the button follows a change of canvas size; 1920 by 1080 gives
    // {800, 440}.
    close.centre = {canvas.x / 2 - 160, canvas.y / 2 - 100};
    p->Refresh();
}

void LocalAds::Poll() {
    if (LoadedNow())
        for (const auto& placement : AdsSettings::Current().placements)
            if (std::find(reportedReady_.begin(), reportedReady_.end(), placement) == reportedReady_.end()) {
                // Noted before the listeners are called, so each placement is announced once per
                // service.
                reportedReady_.push_back(placement);
                Notify([&](AdsListener& l) { l.OnAdReady(placement); });
            }
    if (showing_ && headlessHeld_ && Time::realtimeAsDouble() >= headlessEndsAt_ - 1e-9) Finish(headlessResult_);
    // panelOpened_ tells a panel that has gone from one not opened yet: between Show and its
    // posted start panel_ is empty as well, and the ad would end as skipped before it began.
    if (showing_ && panelMode_ && panelOpened_) {
        // A panel destroyed from outside (a world reset) ends its ad as skipped.
        if (!panel_)
            Finish(ShowResult::Skipped);
        else
            UpdatePanel();
    }
}

void LocalAds::ShowBanner(const std::string& placement) {
    if (!IsReady(placement)) {
        std::string message = "banner placement " + placement + " is not ready";
        ServicePump::Post(lifetime_, [this, message] { Notify([&](AdsListener& l) { l.OnAdError(message); }); });
        return;
    }
    // Null when there was no banner or it has been destroyed; a hidden one is used again.
    // DontDestroyOnLoad keeps the new object across scene loads.
    auto* b = dynamic_cast<AdBanner*>(banner_.get());
    if (!b) {
        GameObject* g = GameObject::Create("AdBanner");
        DontDestroyOnLoad(g);
        b = g->AddComponent<AdBanner>();
        banner_ = b;
    }
    // The position is applied only here, so a change made while a banner is up takes effect at the
    // next ShowBanner.
    b->position = bannerPosition_;
    b->visible = true;
    bannerShowing_ = true;
    bannerPlacement_ = placement;
    EventLog::Emit("banner", {{"placement", placement}, {"visible", true}});
}

// Without `destroy` the object stays hidden for the next ShowBanner. The event is logged only if a
// banner was showing, so hiding twice logs once.
void LocalAds::HideBanner(bool destroy) {
    if (Renderer* b = banner_.get()) {
        b->visible = false;
        if (destroy) {
            Destroy(b->gameObject());
            banner_ = nullptr;
        }
    }
    if (bannerShowing_) EventLog::Emit("banner", {{"placement", bannerPlacement_}, {"visible", false}});
    bannerShowing_ = false;
}

namespace {
std::unique_ptr<AdsService>& Installed() {
    static std::unique_ptr<AdsService> service;
    return service;
}
}  // namespace

// The reference holds until the next Install or Reset, which destroys the service behind it.
AdsService& Advertisement::Get() {
    auto& s = Installed();
    if (!s) s = std::make_unique<LocalAds>();
    return *s;
}

// A LocalAds is detached first because its destructor cleans up nothing in the world or the pump.
// After installing null, the next Get creates a LocalAds.
void Advertisement::Install(std::unique_ptr<AdsService> service) {
    if (auto* l = dynamic_cast<LocalAds*>(Installed().get())) l->Detach();
    Installed() = std::move(service);
}

// Settings and headless outcome are static and outlive the service, so a new LocalAds alone would
// inherit them.
void Advertisement::Reset() {
    AdsSettings::Current() = AdsSettings{};
    LocalAds::SetHeadlessOutcome(LocalAds::Outcome::Finished, 0);
    Install(std::make_unique<LocalAds>());
}
