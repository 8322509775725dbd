#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/base/json.h"
#include "platform/object/object.h"
#include "platform/services/mobile_services.h"
#include "platform/services/service_panel.h"

// The mobile services kit of this build. Sign-in is local and succeeds (unless told to fail);
// leaderboards live in mobile_services.json beside the preference file (in memory when the store is);
// notifications are kept while the game runs and delivered when the device clock reaches them;
// shared screenshots go to the user's pictures folder. Windowed, the leaderboard and the rating
// request are in-game panels; headless, the rating request is answered with `headlessRatingAnswer`.
class LocalMobileServices : public MobileServices {
public:
    LocalMobileServices();
    ~LocalMobileServices() override;

    bool signInSucceeds = true;  // the outcome of the next sign-in
    float signInSeconds = 0.5f;  // real seconds a sign-in takes
    RatingAnswer headlessRatingAnswer = RatingAnswer::Postpone;

    bool isRuntimeInitialized() const override { return runtime_; }
    void InitializeRuntime() override { runtime_ = true; }
    bool isGameServicesInitialized() const override { return signedIn_; }
    void InitializeGameServices() override;

    void ReportScore(int64_t score, const std::string& leaderboard, std::function<void(bool)> done = {}) override;
    void ShowLeaderboardUI() override;
    std::vector<LeaderboardEntry> Leaderboard(const std::string& leaderboard) const override;

    int ScheduleNotification(LocalNotification notification) override;
    void CancelNotification(int id) override;
    void RemoveAllDeliveredNotifications() override;
    std::vector<LocalNotification> PendingNotifications() const override { return pending_; }
    std::vector<LocalNotification> DeliveredNotifications() const { return delivered_; }

    void RequestRating(std::function<void(RatingAnswer)> answer) override;
    void SetRatingRequestsEnabled(bool enabled) override;
    bool ratingRequestsEnabled() const override;

    void ShareScreenshot(const std::string& name, const std::string& message,
                         std::function<void(const ShareOutcome&)> done = {}) override;

    // The file the leaderboards are kept in; empty while the store is in memory.
    static std::string DataFile();
    // The user's pictures folder: $XDG_PICTURES_DIR, the user-dirs setting, or ~/Pictures.
    static std::string PicturesFolder();
    ServicePanel* panel() const;

private:
    friend class Mobile;
    void Detach();
    void Poll();
    Json& Data();
    void SaveData();
    void Answer(RatingAnswer a, const std::function<void(RatingAnswer)>& answer);

    std::vector<LocalNotification> pending_;
    std::vector<LocalNotification> delivered_;
    Json data_;
    std::string dataPath_;  // the file `data_` was read from
    bool dataLoaded_ = false;
    bool runtime_ = false;
    bool signedIn_ = false;
    bool signingIn_ = false;
    double signInStarted_ = 0;
    int nextNotification_ = 1;
    int poller_ = 0;
    std::shared_ptr<const void> lifetime_ = std::make_shared<int>(0);  // queued answers run while it lives
    Ref<ServicePanel> panel_;
};
