/*
 * Runs two separate chains of HTTP requests against the score server. Runs go one at a time:
 * Submit queues, Pump registers a player if there is none or posts the front of the queue, and
 * Registered or Answered clears busy_, then pumps again or calls Hold, which sets the time before
 * which no run or registration is sent. A poller picks the queue up after that time. Boards are
 * fetched by FetchBoard and BoardAnswered, which step through the list regardless of busy_ and
 * nextTry_. Callbacks hold a weak_ptr to lifetime_, so an answer that outlives the client is
 * dropped.
 */
#include "services/score_client.h"

#include <algorithm>
#include <iterator>

#include "platform/base/event_log.h"
#include "platform/base/json.h"
#include "platform/base/json_nesting.h"
#include "platform/base/log.h"
#include "platform/services/http_client.h"
#include "platform/services/service_pump.h"
#include "platform/time/time.h"
#include "services/save_folder_file.h"
#include "services/service_plug.h"

namespace {
// Held in a function-local static, so the pointer exists before its first use; Reset empties it
// and the next Get builds a new client.
std::unique_ptr<ScoreClient>& Running() {
    static std::unique_ptr<ScoreClient> client;
    return client;
}

constexpr double FirstBackoff = 2;  // seconds; doubled while the server stays away
constexpr double LongestBackoff = 60;
constexpr int DefaultRetryAfter = 60;  // seconds, for a 429 that does not say

const char* const Boards[] = {ServicePlug::LEADERBOARD_TOTAL_ENEMIES, ServicePlug::LEADERBOARD_BEST_WAVES_ENDLESS,
                              ServicePlug::LEADERBOARD_TOTAL_COINS, ServicePlug::LEADERBOARD_DOUBLE_COINS};

HttpOptions ServerOptions() {
    HttpOptions o;
    o.connectTimeoutMs = 5000;
    o.totalTimeoutMs = 15000;
    o.maxBodyBytes = 256 * 1024;  // a board of a hundred lines is a few KiB
    o.followRedirects = false;
    o.headlessNetwork = true;
    return o;
}

// The answer's JSON object, or null when it is none (garbage, too deep, not an object).
Json ObjectOf(const HttpRequest& answer) {
    // Depth is measured before parsing, so a deeply nested body never reaches the parser. Parsing
    // runs with exceptions off and gives a discarded value for bad JSON, which is_object then
    // rejects.
    if (JsonNesting::Depth(answer.body(), 8) > 8) return Json();
    Json j = Json::parse(answer.body(), nullptr, false);
    return j.is_object() ? j : Json();
}

std::string TextField(const Json& j, const char* key) {
    if (!j.is_object()) return "";
    auto it = j.find(key);
    return it != j.end() && it->is_string() ? it->get<std::string>() : "";
}

// Fills line only when all four fields are present with the right type; otherwise line stays
// untouched and the caller gives up the whole list.
bool ReadLine(const Json& j, ScoreLine& line) {
    if (!j.is_object()) return false;
    auto rank = j.find("rank"), player = j.find("player"), name = j.find("name"), value = j.find("value");
    if (rank == j.end() || !rank->is_number_integer() || player == j.end() || !player->is_number_integer() ||
        name == j.end() || !name->is_string() || value == j.end() || !value->is_number_integer())
        return false;
    line.rank = rank->get<int64_t>();
    line.player = player->get<int64_t>();
    line.name = name->get<std::string>();
    line.value = value->get<int64_t>();
    return true;
}

bool ReadLines(const Json& j, const char* key, std::vector<ScoreLine>& into) {
    auto it = j.find(key);
    if (it == j.end()) return true;  // "around" is there only when asked for
    // More than 100 entries or a single malformed one fails the whole list; into may then hold the
    // entries read so far, which BoardAnswered discards.
    if (!it->is_array() || it->size() > 100) return false;
    for (const Json& entry : *it) {
        ScoreLine line;
        if (!ReadLine(entry, line)) return false;
        into.push_back(std::move(line));
    }
    return true;
}

// What went wrong with an exchange, for the log: the transport's words or the status.
std::string Trouble(const HttpRequest& answer) {
    if (!answer.error().empty()) return answer.error();
    return "status " + std::to_string(answer.status());
}
}  // namespace

ScoreClient& ScoreClient::Get() {
    if (!Running()) Running() = std::make_unique<ScoreClient>();
    return *Running();
}

void ScoreClient::Reset() {
    // The poller goes before the client is destroyed, since its function captures the raw pointer.
    if (Running() && Running()->poller_) ServicePump::RemovePoller(Running()->poller_);
    Running().reset();
}

void ScoreClient::Start(const std::string& server) {
    if (server.empty() || server == server_) return;
    server_ = server;
    playerPath_ = SaveFolderFile::PathOf(ScorePlayer::FileName);
    player_ = ScorePlayer::Load(playerPath_);
    if (player_.registered() && !player_.server.empty() && player_.server != server) {
        // A token is a secret between the player and the server that issued it: a game pointed at
        // another server (a page's address is anyone's to write) registers there instead of
        // showing it the old one.
        Log::Warning("scores: the saved player belongs to another server; registering with this one");
        player_ = ScorePlayer{};
    }
    queue_.Open(SaveFolderFile::PathOf(ScoreQueue::FileName));
    EventLog::Emit("scores", Json{{"what", "start"}, {"queued", queue_.Size()}, {"registered", player_.registered()}});
    if (!poller_) {
        std::weak_ptr<int> alive = lifetime_;
        poller_ = ServicePump::AddPoller([this, alive] {
            if (!alive.expired()) Poll();
        });
    }
    Pump();
}

void ScoreClient::Submit(RunSubmission run) {
    if (!started()) return;
    if (run.run.empty()) {
        // Until the game records its runs there is nothing the server could check.
        EventLog::Emit("scores", Json{{"what", "not_queued"}, {"moment", run.moment}, {"why", "no recorded run"}});
        return;
    }
    // Copied before the move below, since run can no longer be relied on to hold it when the event
    // is logged.
    const std::string moment = run.moment;
    queue_.Push(std::move(run));
    EventLog::Emit("scores", Json{{"what", "queued"}, {"moment", moment}, {"queued", queue_.Size()}});
    Pump();
}

void ScoreClient::SendQueued() { Pump(); }

void ScoreClient::Poll() {
    if (!busy_ && !queue_.Empty() && Time::realtimeAsDouble() >= nextTry_) Pump();
}

void ScoreClient::Pump() {
    // Leaves while an exchange is under way, so at most one registration or run is on its way. The
    // queue is not forgotten: the answer's handler or the poller comes back here.
    if (!started() || busy_ || queue_.Empty() || Time::realtimeAsDouble() < nextTry_) return;
    if (!player_.registered())
        Register();
    else
        SendFront();
}

void ScoreClient::Register() {
    busy_ = true;
    HttpCall call;
    call.method = "POST";
    call.url = Url("/v1/players");
    call.headers = {{"Content-Type", "application/json"}};
    call.body = Json{{"name", ScorePlayer::DefaultName()}}.dump();
    std::weak_ptr<int> alive = lifetime_;
    Http::Send(
        std::move(call),
        [this, alive](const HttpRequest& answer) {
            if (!alive.expired()) Registered(answer);
        },
        ServerOptions());
}

void ScoreClient::Registered(const HttpRequest& answer) {
    busy_ = false;
    // Only a 201 with an integer player and a token of 1 to 1024 bytes counts; any other answer
    // falls through to Hold, where -1 selects the growing backoff.
    if (answer.status() == 201) {
        Json j = ObjectOf(answer);
        auto id = j.is_object() ? j.find("player") : j.end();
        const std::string token = TextField(j, "token");
        if (id != j.end() && id->is_number_integer() && !token.empty() && token.size() <= 1024) {
            player_.id = id->get<int64_t>();
            player_.name = TextField(j, "name");
            player_.token = token;
            player_.server = server_;
            const std::string failed = player_.Save(playerPath_);
            if (!failed.empty()) Log::Error("scores: " + failed, Log::ForPerson);
            offline_ = false;
            backoff_ = 0;
            EventLog::Emit("scores", Json{{"what", "registered"}, {"player", player_.id}, {"name", player_.name}});
            Pump();
            return;
        }
    }
    Hold(answer, -1);
}

void ScoreClient::SendFront() {
    busy_ = true;
    HttpCall call;
    call.method = "POST";
    call.url = Url("/v1/runs");
    call.headers = {{"Authorization", "Bearer " + player_.token}, {"Content-Type", "application/octet-stream"}};
    call.body = queue_.Front().run;
    inFlight_ = call.body;
    std::weak_ptr<int> alive = lifetime_;
    Http::Send(
        std::move(call),
        [this, alive](const HttpRequest& answer) {
            if (!alive.expired()) Answered(answer);
        },
        ServerOptions());
}

void ScoreClient::Answered(const HttpRequest& answer) {
    busy_ = false;
    const int status = answer.status();
    // Stays empty when the queue's front changed while the run was on its way. It is read now
    // because TakeOffSent removes the entry before the event is logged.
    const std::string moment = !queue_.Empty() && queue_.Front().run == inFlight_ ? queue_.Front().moment : "";
    // These outcomes settle nothing about the run, so it stays queued: transport errors, 5xx, 429,
    // and statuses below 200 or in the 300s, as redirects are not followed. A 429 waits as long as
    // the server asked, say 30 seconds, or 60 when it named no time; the others pass -1 and take
    // the backoff.
    if (!answer.error().empty() || status == 0 || status >= 500 || status == 429 || status < 200 ||
        (status >= 300 && status < 400)) {
        Hold(answer, status == 429 ? (answer.retryAfter() >= 0 ? answer.retryAfter() : DefaultRetryAfter) : -1);
        return;
    }
    offline_ = false;
    backoff_ = 0;
    if (status == 401) {
        // The flag allows one new registration until a 2xx clears it. Without it, a server that
        // rejects each new token would be sent registrations in an endless loop.
        if (reregistered_) {
            // A token the server will not take even fresh from it: keep the runs, try much later.
            Log::Warning("scores: the server refuses this player's token again; runs are kept");
            Hold(answer, static_cast<int>(LongestBackoff));
            return;
        }
        reregistered_ = true;
        Log::Warning("scores: the server does not know this player's token; registering again");
        // Clearing the player makes Pump take the Register branch. The run was not taken off the
        // queue, so it is sent again with the new token.
        player_ = ScorePlayer{};
        Pump();
        return;
    }
    Json j = ObjectOf(answer);
    if (status >= 200 && status < 300) {
        reregistered_ = false;
        TakeOffSent();
        EventLog::Emit("scores",
                       Json{{"what", "sent"}, {"moment", moment}, {"status", status}, {"queued", queue_.Size()}});
    } else if (status == 409) {
        // The same bytes were taken before (an answer lost on the way): it is on the board already.
        TakeOffSent();
        EventLog::Emit("scores",
                       Json{{"what", "sent"}, {"moment", moment}, {"status", status}, {"queued", queue_.Size()}});
    } else {
        const std::string code = TextField(j, "error");
        const std::string reason = TextField(j, "reason");
        Log::Warning("scores: the server refused a run (" + moment + "): " + std::to_string(status) + " " +
                     (code.empty() ? "no reason given" : code + (reason.empty() ? "" : ": " + reason)) +
                     "; dropped it");
        // Only the front of the queue is ever sent, so a refused run left there would block those
        // behind it.
        TakeOffSent();
        EventLog::Emit("scores", Json{{"what", "refused"},
                                      {"moment", moment},
                                      {"status", status},
                                      {"error", code},
                                      {"reason", reason},
                                      {"queued", queue_.Size()}});
    }
    Pump();
}

void ScoreClient::TakeOffSent() {
    // The bytes are compared because Submit may have pushed the sent run out of a full queue
    // during the exchange; popping blindly would then lose a run that was never sent.
    if (!queue_.Empty() && queue_.Front().run == inFlight_) queue_.PopFront();
    inFlight_.clear();
}

void ScoreClient::Hold(const HttpRequest& answer, int retryAfter) {
    offline_ = true;
    // Repeated holds give 2, 4, 8, 16, 32, 60, 60 seconds. The step advances even when retryAfter
    // sets the actual wait.
    backoff_ = backoff_ <= 0 ? FirstBackoff : std::min(LongestBackoff, backoff_ * 2);
    const double wait = retryAfter >= 0 ? retryAfter : backoff_;
    nextTry_ = Time::realtimeAsDouble() + wait;
    EventLog::Emit("scores", Json{{"what", "held"},
                                  {"status", answer.status()},
                                  {"trouble", Trouble(answer)},
                                  {"queued", queue_.Size()},
                                  {"retry_in", wait}});
}

void ScoreClient::FetchBoards(std::function<void()> changed) {
    if (!started()) return;
    // A second call while a round is still running starts another round, and both then report to
    // the newer callback.
    boardsChanged_ = std::move(changed);
    FetchBoard(0);
}

void ScoreClient::FetchBoard(size_t index) {
    if (index >= std::size(Boards)) return;
    std::string path = std::string("/v1/boards/") + Boards[index] + "?top=10";
    if (player_.registered()) path += "&around=" + std::to_string(player_.id) + "&span=2";
    HttpCall call;
    call.url = Url(path);
    std::weak_ptr<int> alive = lifetime_;
    Http::Send(
        std::move(call),
        [this, alive, index](const HttpRequest& answer) {
            if (!alive.expired()) BoardAnswered(index, answer);
        },
        ServerOptions());
}

void ScoreClient::BoardAnswered(size_t index, const HttpRequest& answer) {
    const std::string board = Boards[index];
    ScoreBoardView view;
    Json j = answer.ok() ? ObjectOf(answer) : Json();
    bool read = j.is_object() && ReadLines(j, "top", view.top) && ReadLines(j, "around", view.around);
    // An absent or null player leaves own empty, which the panel shows as not ranked; a malformed
    // one fails the whole board.
    if (read && j.contains("player") && !j["player"].is_null()) {
        ScoreLine own;
        read = ReadLine(j["player"], own);
        if (read) view.own = own;
    }
    view.answered = read && j.contains("top");
    if (!view.answered) {
        // Lines read before the failure are thrown away, and storing this empty view below also
        // replaces what an earlier fetch had found.
        view = ScoreBoardView{};
        // A board that does not come shows the panel offline; a run still waits its turn in the queue.
        if (answer.status() == 0 || answer.status() >= 500) offline_ = true;
        Json why{{"what", "offline"},
                 {"board", board},
                 {"trouble", answer.ok() ? "not a board" : Trouble(answer)},
                 {"queued", queue_.Size()}};
        EventLog::Emit("scores", why);
    } else {
        offline_ = false;
        Json top = Json::array();
        for (const ScoreLine& l : view.top) top.push_back(Json{{"rank", l.rank}, {"name", l.name}, {"value", l.value}});
        Json around = Json::array();
        for (const ScoreLine& l : view.around)
            around.push_back(Json{{"rank", l.rank}, {"name", l.name}, {"value", l.value}});
        EventLog::Emit("scores", Json{{"what", "board"},
                                      {"board", board},
                                      {"top", top},
                                      {"around", around},
                                      {"rank", view.own ? view.own->rank : 0}});
    }
    // Stored before the callback runs, since the panel reads it back through Board.
    boards_[board] = std::move(view);
    if (boardsChanged_) {
        auto changed = boardsChanged_;  // the panel may close, and ask no more, inside it
        changed();
    }
    // Moves on after a failure too, so one bad board does not keep the later ones from being asked
    // for; the index past the last ends the chain.
    FetchBoard(index + 1);
}

const ScoreBoardView& ScoreClient::Board(const std::string& board) const {
    // The shared empty view lets this return a reference for a board not fetched yet. References
    // into boards_ stay valid as other boards are added, because std::map does not move its
    // entries.
    static const ScoreBoardView none;
    auto it = boards_.find(board);
    return it == boards_.end() ? none : it->second;
}
