#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "services/run_submission.h"
#include "services/score_player.h"
#include "services/score_queue.h"

class HttpRequest;

// One line of a server board.
struct ScoreLine {
    int64_t rank = 0;
    int64_t player = 0;
    std::string name;
    int64_t value = 0;
};

// What the server last said of one board: its top ten and the lines around this player.
struct ScoreBoardView {
    bool answered = false;  // false: not asked yet, or the server did not answer as a board
    std::vector<ScoreLine> top;
    std::vector<ScoreLine> around;
    std::optional<ScoreLine> own;
};

// The game's side of the score server: registers a player when one is first needed, sends the
// queued runs in order while the server answers and keeps them while it does not (offline, 5xx,
// 429), drops a run the server refuses with the reason, registers again once on a 401, and reads
// the four boards for the panel. Everything goes through the engine's HTTP service and is answered
// on the game thread. Logs `scores` events, never with the token.
class ScoreClient {
public:
    static ScoreClient& Get();
    static void Reset();  // forgets the running client (tests)

    // Opens the player and queue files beside the store and starts sending; once per server.
    void Start(const std::string& server);
    bool started() const { return !server_.empty(); }
    const std::string& server() const { return server_; }

    // Queues `run` for the server and sends what is queued. A run without bytes queues nothing.
    void Submit(RunSubmission run);
    // Sends what is queued now, unless the server asked to be left alone for a while.
    void SendQueued();

    // Asks for the four boards, one after another in the order of ServicePlug's names; `changed`
    // runs on the game thread as each answer (or its failure) comes.
    void FetchBoards(std::function<void()> changed);
    const ScoreBoardView& Board(const std::string& board) const;
    bool offline() const { return offline_; }
    size_t queued() const { return queue_.Size(); }
    const ScorePlayer& player() const { return player_; }

private:
    void Pump();
    void Poll();
    void Register();
    void SendFront();
    void Registered(const HttpRequest& answer);
    void Answered(const HttpRequest& answer);
    void Hold(const HttpRequest& answer, int retryAfter);
    void TakeOffSent();
    void FetchBoard(size_t index);
    void BoardAnswered(size_t index, const HttpRequest& answer);
    std::string Url(const std::string& path) const { return server_ + path; }

    std::string server_;
    ScorePlayer player_;
    std::string playerPath_;
    ScoreQueue queue_;
    std::string inFlight_;  // the bytes of the run on its way (a full queue may drop it meanwhile)
    std::map<std::string, ScoreBoardView> boards_;
    std::function<void()> boardsChanged_;
    bool busy_ = false;          // a registration or a run is on its way
    bool offline_ = false;       // the last exchange found no server (or a failing one)
    bool reregistered_ = false;  // a 401 has been met with a new registration already
    double nextTry_ = 0;         // real seconds; nothing is sent before then
    double backoff_ = 0;         // seconds; grows while the server stays away
    int poller_ = 0;
    std::shared_ptr<int> lifetime_ = std::make_shared<int>(0);  // answers run while it lives
};
