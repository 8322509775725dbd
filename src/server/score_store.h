#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "server/boards.h"
#include "server/connection_pool.h"
#include "server/run_verifier.h"

// A player just made: the id and the token, which is shown this once and never stored.
struct NewPlayer {
    int64_t Id = 0;
    std::string Token;  // "<id>.<secret>"
};

// One line of a board.
struct BoardEntry {
    int64_t Rank = 0;  // 1 for the best
    int64_t Player = 0;
    std::string Name;
    int64_t Value = 0;
};

// A run taken from the queue to be played back.
struct QueuedJob {
    int64_t Id = 0;
    int64_t Player = 0;
    std::string BodyHash;
    std::string Body;
};

// Where a queued run stands.
enum class JobState { Missing, Queued, Taken, Credited, Refused };

// What became of a queued run: its state and, once decided, the refusal or the credited scores.
struct JobOutcome {
    JobState State = JobState::Missing;
    RunRefusal Refusal = RunRefusal::None;
    std::string Reason;
    RunScores Credited;
    int64_t Run = 0;  // the credited run's id
};

// Every query of the score server, written once for SQLite and PostgreSQL alike.
class ScoreStore {
public:
    explicit ScoreStore(ConnectionPool& pool) : pool_(pool) {}

    // Players and their tokens.
    NewPlayer CreatePlayer(const std::string& name);
    // The player a token belongs to, or none when it belongs to no one.
    std::optional<int64_t> Authenticate(const std::string& token);
    bool PlayerExists(int64_t player);

    // The queue. Enqueue gives none when the same bytes were credited or are queued already.
    std::optional<int64_t> Enqueue(int64_t player, const std::string& bodyHash, const std::string& body);
    // Takes the oldest queued run for `worker` until `leaseMs` from now; none when the queue is empty.
    std::optional<QueuedJob> TakeJob(const std::string& worker, int64_t leaseMs);
    // Credits a taken run's proven scores to its player's boards, all in one transaction. False when
    // the job is no longer `worker`'s or its bytes were credited meanwhile (then it is refused).
    // `runKey` ("" = none) names the run within its session: a second run of one key is a duplicate.
    bool Credit(const QueuedJob& job, const std::string& worker, const RunScores& proven,
                const std::string& runKey = "");
    void Refuse(int64_t job, const std::string& worker, RunRefusal refusal, const std::string& reason);
    JobOutcome ReadJob(int64_t job);
    void DeleteJob(int64_t job);
    // Jobs whose taker's lease ran out (its process died) go back to the queue.
    int RequeueExpired();
    // At the start of the only process on a file: every job taken before is queued again.
    int RequeueAllTaken();
    // Decided jobs whose answer no one read (the client or its process went away) are dropped.
    int DropUnread(int64_t olderThanMs);
    int64_t QueuedCount();

    // The boards.
    std::vector<BoardEntry> Top(const Board& board, int64_t count);
    // The player's line with up to `span` lines above and below it; empty when it is not on the board.
    std::vector<BoardEntry> Around(const Board& board, int64_t player, int64_t span);

private:
    ConnectionPool& pool_;
};
