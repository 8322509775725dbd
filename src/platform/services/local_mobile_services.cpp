/*
 * Provides sign-in, leaderboards, reminders, the rating request and screenshot sharing on the
 * local machine. The pump calls Poll, which finishes a sign-in and delivers due notifications;
 * score results and headless ratings are posted to the pump under lifetime_, while sharing answers
 * inside the call. Scores and the rating switch live in one JSON object, read lazily through Data
 * and written back whole by SaveData. Both screens use panel_, so opening one closes the other.
 * Mobile owns the installed kit and detaches a local one before replacing it.
 */
#include "platform/services/local_mobile_services.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/app/app_options.h"
#include "platform/app/pref_store.h"
#include "platform/base/event_log.h"
#include "platform/base/json_nesting.h"
#include "platform/base/log.h"
#include "platform/object/game_object.h"
#include "platform/services/device_clock.h"
#include "platform/services/screen_capture.h"
#include "platform/services/service_pump.h"
#include "platform/services/share_sheet.h"
#include "platform/time/time.h"

namespace fs = std::filesystem;

namespace {
// Saved rows are matched by this text, so changing it would leave old scores under the former
// name.
constexpr const char* LocalPlayer = "You";

Json NotificationFields(const char* action, const LocalNotification& n) {
    return {{"action", action},
            {"id", n.id},
            {"title", n.title},
            {"at", DeviceClock::FormatIso(DeviceClock::ToCivil(n.fireAtLocalMicros))}};
}

// "leaderboard_total_coins" reads as "Total coins".
std::string Pretty(std::string board) {
    const std::string prefix = "leaderboard_";
    // Searching backwards from position 0 can match only at the start, so the same text further in
    // stays.
    if (board.rfind(prefix, 0) == 0) board = board.substr(prefix.size());
    std::replace(board.begin(), board.end(), '_', ' ');
    if (!board.empty()) board[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(board[0])));
    return board;
}

// A file name cannot climb out of the folder or carry odd characters.
std::string SafeName(const std::string& name) {
    std::string out;
    for (char c : name)
        if (std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_') out.push_back(c);
    // "my shot!" becomes "myshot", and a name with nothing left, such as "../", gets the fallback.
    return out.empty() ? "Screenshot" : out.substr(0, 64);
}

// Replaces only a leading $HOME: with HOME set to /home/a, "$HOME/Shots" becomes "/home/a/Shots".
std::string ExpandHome(std::string v) {
    const char* home = std::getenv("HOME");
    if (v.rfind("$HOME", 0) == 0) v = std::string(home ? home : "") + v.substr(5);
    return v;
}
}  // namespace

const char* ToString(RatingAnswer a) {
    switch (a) {
        case RatingAnswer::Refuse:
            return "refuse";
        case RatingAnswer::Postpone:
            return "postpone";
        case RatingAnswer::Feedback:
            return "feedback";
        case RatingAnswer::Rate:
            return "rate";
    }
    // Reached only by a value outside the enumerators; without a default case, compilers can warn
    // about an answer added without a name.
    return "postpone";
}

LocalMobileServices::LocalMobileServices() {
    // The pump keeps a bare `this`, so Detach must run before the kit is destroyed while the pump
    // still steps.
    poller_ = ServicePump::AddPoller([this] { Poll(); });
}

// Nothing here touches the world or the pump: at process exit either may already be gone.
LocalMobileServices::~LocalMobileServices() = default;

void LocalMobileServices::Detach() {
    ServicePump::RemovePoller(poller_);
    poller_ = 0;
    lifetime_.reset();  // answers still queued for this service are dropped
    // The rating panel's buttons capture this kit, so an open panel has to go with it.
    if (ServicePanel* p = panel_.get()) p->Close();
}

ServicePanel* LocalMobileServices::panel() const { return panel_.get(); }

// ---- sign-in ----

void LocalMobileServices::InitializeGameServices() {
    runtime_ = true;
    // Repeated calls do nothing during or after a successful sign-in; after a failure both flags
    // are false, so a call tries again.
    if (signedIn_ || signingIn_) return;
    signingIn_ = true;
    signInStarted_ = Time::realtimeAsDouble();
}

void LocalMobileServices::Poll() {
    // The small tolerance absorbs rounding in the subtraction: a 0.5 second wait measured as
    // 0.4999999999 ends now, not a frame later.
    if (signingIn_ && Time::realtimeAsDouble() - signInStarted_ >= signInSeconds - 1e-9) {
        // The flags are settled before the events are raised, so a failure handler can call
        // InitializeGameServices again and have it start.
        signingIn_ = false;
        signedIn_ = signInSucceeds;
        EventLog::Emit("leaderboard", {{"action", "signin"}, {"result", signedIn_ ? "succeeded" : "failed"}});
        if (signedIn_)
            OnLoginSucceeded.Raise();
        else
            OnLoginFailed.Raise();
    }
    const int64_t now = DeviceClock::LocalNowMicros();
    // The index moves only past entries that stay, because erase shifts the next one into the same
    // slot; two due in a row are both handled at index 0.
    for (size_t i = 0; i < pending_.size();) {
        if (pending_[i].fireAtLocalMicros <= now) {
            // Copied first, since the erase ends the life of the element in the list.
            LocalNotification n = pending_[i];
            pending_.erase(pending_.begin() + static_cast<long>(i));
            delivered_.push_back(n);
            EventLog::Emit("notification", NotificationFields("deliver", n));
        } else {
            ++i;
        }
    }
}

// ---- leaderboards and settings file ----

std::string LocalMobileServices::DataFile() {
    const std::string& prefs = PrefStore::Path();
    // An empty path means memory only: Data starts from an empty object and SaveData returns at
    // once.
    if (prefs.empty()) return "";
    return (fs::path(prefs).parent_path() / "mobile_services.json").string();
}

// Reads the file on first use and again whenever the preference path changes. The reference is to
// data_ itself, whose contents a later reload replaces, so fetch it anew instead of keeping it.
Json& LocalMobileServices::Data() {
    std::string path = DataFile();
    if (!dataLoaded_ || path != dataPath_) {
        dataLoaded_ = true;
        dataPath_ = path;
        data_ = Json::object();
        if (!path.empty()) {
            std::ifstream in(path, std::ios::binary);
            if (in) {
                std::stringstream ss;
                ss << in.rdbuf();
                // The file's form nests four deep (boards, rows, a row); one nested far deeper would
                // overflow the stack when written back, so it is not read at all.
                constexpr size_t maxDepth = 8;
                const std::string text = ss.str();
                // Parsing without exceptions yields a value that is not an object on bad text, so
                // malformed, too deep and non-object files all end in the one warning below.
                Json j = JsonNesting::Depth(text, maxDepth) <= maxDepth ? Json::parse(text, nullptr, false) : Json();
                if (j.is_object())
                    data_ = std::move(j);
                else
                    Log::Warning("mobile services: " + path + " does not parse; starting empty");
            }
        }
    }
    // Callers index "leaderboards" without checking, so it is made an object here even when the
    // file lacks it or holds another type.
    if (!data_.contains("leaderboards") || !data_["leaderboards"].is_object()) data_["leaderboards"] = Json::object();
    return data_;
}

// Writes to the path set by the last Data call, so change the contents through Data first.
void LocalMobileServices::SaveData() {
    if (dataPath_.empty()) return;
    std::error_code ec;
    // A failure here is not checked, because opening the temporary file then fails and is reported
    // below.
    fs::create_directories(fs::path(dataPath_).parent_path(), ec);
    // Written beside and renamed over, like the preference file, so a crash never leaves half of it.
    // A write that fails (a full disk) takes its half-written file away again, as the store's does.
    std::string tmp = dataPath_ + ".tmp";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out << data_.dump(1);
        out.close();  // the last of it is written here: a full disk shows only now
        if (!out) {
            fs::remove(tmp, ec);
            Log::Error("mobile services: cannot write " + tmp, Log::ForPerson);
            return;
        }
    }
    fs::rename(tmp, dataPath_, ec);
    if (ec) {
        Log::Error("mobile services: cannot replace " + dataPath_ + ": " + ec.message(), Log::ForPerson);
        std::error_code ignored;
        fs::remove(tmp, ignored);
    }
}

void LocalMobileServices::ReportScore(int64_t score, const std::string& board, std::function<void(bool)> done) {
    // When signed out or given an empty board nothing is stored, but the event is still logged and
    // `done` hears false.
    bool recorded = signedIn_ && !board.empty();
    if (recorded) {
        // Indexing a new board creates a null entry, which the next line turns into an array. With
        // 120 stored, a report of 90 leaves 120 and one of 150 replaces it.
        Json& rows = Data()["leaderboards"][board];
        if (!rows.is_array()) rows = Json::array();
        bool found = false;
        for (auto& r : rows)
            if (r.value("player", "") == LocalPlayer) {
                // A leaderboard keeps each player's best.
                r["score"] = std::max<int64_t>(r.value("score", int64_t{0}), score);
                found = true;
            }
        if (!found) rows.push_back({{"player", LocalPlayer}, {"score", score}});
        SaveData();
    }
    EventLog::Emit("leaderboard", {{"action", "report"}, {"board", board}, {"score", score}, {"recorded", recorded}});
    if (done) ServicePump::Post(lifetime_, [done, recorded] { done(recorded); });
}

std::vector<LeaderboardEntry> LocalMobileServices::Leaderboard(const std::string& board) const {
    auto* self = const_cast<LocalMobileServices*>(this);  // loading the file lazily is not a change
    std::vector<LeaderboardEntry> out;
    const Json& boards = self->Data()["leaderboards"];
    // Uses find because indexing would add an empty entry for a board that was only asked about.
    if (auto it = boards.find(board); it != boards.end() && it->is_array())
        for (const auto& r : *it)
            if (r.is_object()) out.push_back({r.value("player", ""), r.value("score", int64_t{0})});
    // Highest first, which ShowLeaderboardUI relies on to take the front row as the best; ties
    // keep their stored order.
    std::stable_sort(out.begin(), out.end(),
                     [](const LeaderboardEntry& a, const LeaderboardEntry& b) { return a.score > b.score; });
    return out;
}

void LocalMobileServices::ShowLeaderboardUI() {
    EventLog::Emit("leaderboard", {{"action", "show"}, {"shown", signedIn_}});
    if (!signedIn_) return;
    if (ServicePanel* old = panel_.get()) old->Close();
    ServicePanel* p = ServicePanel::Open("LeaderboardPanel");
    p->title = "Leaderboards";
    p->size = {1200, 760};
    for (auto& [board, rows] : Data()["leaderboards"].items()) {
        auto entries = Leaderboard(board);
        // A board "leaderboard_total_coins" led by You with 120 reads "Total coins:  You  120";
        // one without rows shows a dash.
        std::string best =
            entries.empty() ? "-" : entries.front().player + "  " + std::to_string(entries.front().score);
        p->lines.push_back(Pretty(board) + ":  " + best);
    }
    if (p->lines.empty()) p->lines.push_back("No scores yet");
    p->buttons.push_back({"leaderboardCloseButton", "Close", {0, -300}, {260, 90}, [p] { p->Close(); }});
    p->Refresh();
    panel_ = p;
}

// ---- notifications ----

int LocalMobileServices::ScheduleNotification(LocalNotification n) {
    // Overwrites any id the caller filled in; ids count up from 1 within this kit and are not
    // reused after a cancel.
    n.id = nextNotification_++;
    pending_.push_back(n);
    EventLog::Emit("notification", NotificationFields("schedule", n));
    return n.id;
}

void LocalMobileServices::CancelNotification(int id) {
    auto it = std::find_if(pending_.begin(), pending_.end(), [id](const LocalNotification& n) { return n.id == id; });
    if (it == pending_.end()) return;
    // Logged before the erase, which invalidates the iterator. An unknown or already delivered id
    // has returned above without an event.
    EventLog::Emit("notification", NotificationFields("cancel", *it));
    pending_.erase(it);
}

void LocalMobileServices::RemoveAllDeliveredNotifications() {
    delivered_.clear();
    EventLog::Emit("notification", {{"action", "clear"}});
}

// ---- rating ----

bool LocalMobileServices::ratingRequestsEnabled() const {
    auto* self = const_cast<LocalMobileServices*>(this);
    // A missing key counts as enabled, so requests are on until someone switches them off.
    return self->Data().value("ratingRequests", true);
}

void LocalMobileServices::SetRatingRequestsEnabled(bool enabled) {
    Data()["ratingRequests"] = enabled;
    SaveData();
}

// Both the headless and the windowed path end here; the event is logged before the callback runs,
// and an empty callback is allowed.
void LocalMobileServices::Answer(RatingAnswer a, const std::function<void(RatingAnswer)>& answer) {
    EventLog::Emit("rating", {{"answer", ToString(a)}});
    if (answer) answer(a);
}

void LocalMobileServices::RequestRating(std::function<void(RatingAnswer)> answer) {
    if (!ratingRequestsEnabled()) {
        EventLog::Emit("rating", {{"answer", "suppressed"}});
        return;
    }
    if (AppOptions::Current().headless) {
        // The answer is fixed now, so changing the setting before the next services step does not
        // affect this request. The task's bare `this` relies on lifetime_ to be skipped after
        // Detach.
        RatingAnswer a = headlessRatingAnswer;
        ServicePump::Post(lifetime_, [this, a, answer] { Answer(a, answer); });
        return;
    }
    if (ServicePanel* old = panel_.get()) old->Close();
    ServicePanel* p = ServicePanel::Open("RatingPanel");
    p->title = "Enjoying Sidestrike?";
    p->lines = {"Tell us what you think."};
    p->size = {1300, 560};
    struct Choice {
        const char* name;
        const char* label;
        RatingAnswer answer;
    } choices[] = {{"ratingRateButton", "Rate", RatingAnswer::Rate},
                   {"ratingLaterButton", "Later", RatingAnswer::Postpone},
                   {"ratingFeedbackButton", "Feedback", RatingAnswer::Feedback},
                   {"ratingRefuseButton", "No thanks", RatingAnswer::Refuse}};
    // Centres fall at -450, -150, 150 and 450: buttons 270 wide with gaps of 30, reaching 585
    // either side of the centre in a panel 1300 wide.
    float x = -450;
    for (const auto& c : choices) {
        // Copied because `c` refers into the local array, which is gone by the time a button is
        // pressed.
        RatingAnswer a = c.answer;
        p->buttons.push_back({c.name, c.label, {x, -150}, {270, 90}, [this, p, a, answer] {
                                  p->Close();
                                  Answer(a, answer);
                              }});
        x += 300;
    }
    p->Refresh();
    panel_ = p;
}

// ---- sharing ----

std::string LocalMobileServices::PicturesFolder() {
    // A variable that is set but empty counts as unset, here and for the configuration folder
    // below.
    if (const char* d = std::getenv("XDG_PICTURES_DIR"); d && *d) return ExpandHome(d);
    const char* home = std::getenv("HOME");
    std::string config;
    if (const char* c = std::getenv("XDG_CONFIG_HOME"); c && *c)
        config = c;
    else if (home && *home)
        config = std::string(home) + "/.config";
    if (!config.empty()) {
        std::ifstream dirs(config + "/user-dirs.dirs");
        std::string line;
        while (std::getline(dirs, line)) {
            const std::string key = "XDG_PICTURES_DIR=";
            if (line.rfind(key, 0) != 0) continue;
            std::string v = line.substr(key.size());
            // The size check keeps a lone quote from being taken as both ends. A quoted
            // "$HOME/Pictures" loses its quotes, then has its home folder filled in.
            if (v.size() >= 2 && v.front() == '"' && v.back() == '"') v = v.substr(1, v.size() - 2);
            if (!v.empty()) return ExpandHome(v);
        }
    }
    // With no home folder either, this is Pictures under the working directory.
    return std::string(home && *home ? home : ".") + "/Pictures";
}

void LocalMobileServices::ShareScreenshot(const std::string& name, const std::string& message,
                                          std::function<void(const ShareOutcome&)> done) {
    ShareOutcome outcome;
    if (const ShareSheet::Hook& sheet = ShareSheet::hook(); sheet && ScreenCapture::isAvailable())
        if (sheet(ScreenCapture::CapturePng(), SafeName(name), message)) {
            outcome.sheet = true;
            EventLog::Emit("share", {{"name", name}, {"message", message}, {"sheet", true}});
            if (done) done(outcome);
            return;
        }
    CivilTime t = DeviceClock::LocalNow();
    char stamp[32];
    // Zero padding keeps the parts at fixed width, so files with the same name sort by time;
    // 9:05:02 gives 090502.
    std::snprintf(stamp, sizeof stamp, "%04d%02d%02d-%02d%02d%02d", t.year, t.month, t.day, t.hour, t.minute, t.second);
    fs::path folder = PicturesFolder();
    std::error_code ec;
    fs::create_directories(folder, ec);
    fs::path file = folder / (SafeName(name) + "-" + stamp + ".png");
    // A second picture within the same second gets "-2", and the last suffix tried is "-99".
    for (int n = 2; fs::exists(file, ec) && n < 100; ++n)
        file = folder / (SafeName(name) + "-" + stamp + "-" + std::to_string(n) + ".png");
    std::string why = ScreenCapture::SaveTo(file.string());
    Json fields{{"name", name}, {"message", message}};
    // Exactly one of `file` and `error` is filled, in the outcome and the logged event alike.
    if (why.empty())
        fields["file"] = outcome.file = file.string();
    else
        fields["error"] = outcome.error = why;
    EventLog::Emit("share", fields);
    if (!why.empty()) Log::Warning("share: " + why);
    if (done) done(outcome);
}

// ---- the running kit ----

namespace {
std::unique_ptr<MobileServices>& Installed() {
    static std::unique_ptr<MobileServices> kit;
    return kit;
}
}  // namespace

// Creates a local kit on first use or after a null one was installed. The next Install destroys
// the returned kit, so do not keep the reference.
MobileServices& Mobile::Get() {
    auto& k = Installed();
    if (!k) k = std::make_unique<LocalMobileServices>();
    return *k;
}

void Mobile::Install(std::unique_ptr<MobileServices> services) {
    // Must come before the assignment, which destroys the old kit; the cast gives null for an
    // empty slot or another kind of kit.
    if (auto* l = dynamic_cast<LocalMobileServices*>(Installed().get())) l->Detach();
    Installed() = std::move(services);
}

void Mobile::Reset() { Install(std::make_unique<LocalMobileServices>()); }
