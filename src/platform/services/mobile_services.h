#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/object/event.h"

// The player's answer to the rating request.
enum class RatingAnswer { Refuse, Postpone, Feedback, Rate };
const char* ToString(RatingAnswer answer);  // "refuse", "postpone", "feedback", "rate"

// A reminder the phone shows at a local date and time, even while the game is closed.
struct LocalNotification {
    int id = 0;  // given by ScheduleNotification
    std::string title;
    std::string body;
    std::string categoryId;
    int64_t fireAtLocalMicros = 0;  // local wall-clock time, microseconds since 1970 (see DeviceClock)
};

// One row of a leaderboard.
struct LeaderboardEntry {
    std::string player;
    int64_t score = 0;
};

// What the rating request needs from the build's settings.
// Where a shared screenshot went: the file it was written to, or the system's share sheet, or why
// neither.
struct ShareOutcome {
    std::string file;    // the picture's path when it was written to a file
    bool sheet = false;  // the system's share sheet took it
    std::string error;   // empty unless it went nowhere
};

struct RatingSettings {
    std::string supportEmail = "support@sidestrike.example";  // where feedback goes
    std::string iosAppId = "0000000000";                      // the App Store's id for the review page
};

// The mobile services kit: sign-in for leaderboards, score reports and the leaderboard screen,
// local notifications, the rating request and screenshot sharing. Every callback and event arrives
// on the game thread at a later frame. Events logged: `leaderboard`, `notification`, `rating`, `share`.
class MobileServices {
public:
    virtual ~MobileServices() = default;

    virtual bool isRuntimeInitialized() const = 0;
    virtual void InitializeRuntime() = 0;
    virtual bool isGameServicesInitialized() const = 0;
    // Starts the sign-in; it ends with OnLoginSucceeded or OnLoginFailed.
    virtual void InitializeGameServices() = 0;
    Event<> OnLoginSucceeded;
    Event<> OnLoginFailed;

    // Reports a score; `done` (optional) hears whether it was recorded.
    virtual void ReportScore(int64_t score, const std::string& leaderboard, std::function<void(bool)> done = {}) = 0;
    virtual void ShowLeaderboardUI() = 0;
    virtual std::vector<LeaderboardEntry> Leaderboard(const std::string& leaderboard) const = 0;

    // Returns the notification's id.
    virtual int ScheduleNotification(LocalNotification notification) = 0;
    virtual void CancelNotification(int id) = 0;
    virtual void RemoveAllDeliveredNotifications() = 0;
    virtual std::vector<LocalNotification> PendingNotifications() const = 0;

    // Asks the player to rate the game with the kit's default dialog. Once requests are switched
    // off no dialog appears and `answer` is not called.
    virtual void RequestRating(std::function<void(RatingAnswer)> answer) = 0;
    virtual void SetRatingRequestsEnabled(bool enabled) = 0;
    virtual bool ratingRequestsEnabled() const = 0;
    RatingSettings ratingSettings;

    // Offers the screen to the system's share sheet with `message` where there is one (ShareSheet);
    // otherwise saves it as NAME-<date>.png in the user's pictures folder. `done` (optional) hears
    // where it went, at once.
    virtual void ShareScreenshot(const std::string& name, const std::string& message,
                                 std::function<void(const ShareOutcome&)> done = {}) = 0;
};

// The running kit: the local one unless a platform installs its own.
class Mobile {
public:
    static MobileServices& Get();
    static void Install(std::unique_ptr<MobileServices> services);
    static void Reset();  // a fresh local kit (tests)
};
