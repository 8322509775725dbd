/*
 * Turns player sign-up, run submission, verification results and leaderboards into SQL on pooled
 * connections. A run enters through Enqueue as 'queued', TakeJob marks it 'taken' under a worker's
 * name and a lease, and Credit or Refuse settles it, but only while that worker still holds it.
 * Credit copies the run into `runs` and updates `scores`, which Top and Around read. ReadJob
 * reports the outcome until DeleteJob or DropUnread removes the row. The job rows themselves do
 * the coordinating, as nothing is kept in memory here.
 */
#include "server/score_store.h"

#include <algorithm>

#include "server/board_queries.h"
#include "server/refusal_code.h"
#include "server/secrets.h"
#include "server/wall_clock.h"

namespace {

// Needs the columns in the order player id, name, value and ignores further ones. Rank stays 0
// until Top or Around sets it from the line's position.
std::vector<BoardEntry> Entries(const SqlRows& rows) {
    std::vector<BoardEntry> entries;
    for (const SqlRow& row : rows) entries.push_back({0, row.Int(0), row.Text(1), row.Int(2)});
    return entries;
}

}  // namespace

NewPlayer ScoreStore::CreatePlayer(const std::string& name) {
    std::string salt = Secrets::RandomHex(16);
    std::string secret = Secrets::RandomHex(32);
    auto db = pool_.Borrow();
    SqlRows rows =
        db->Query("INSERT INTO players (name, token_salt, token_hash, created_ms) VALUES ($1, $2, $3, $4) RETURNING id",
                  {name, salt, Secrets::TokenHash(salt, secret), WallClockMs()});
    NewPlayer player;
    player.Id = rows.at(0).Int(0);
    // For id 42 the token is "42." and 64 hex digits. The id in front lets Authenticate fetch the
    // right salt before it hashes.
    player.Token = std::to_string(player.Id) + "." + secret;
    return player;
}

std::optional<int64_t> ScoreStore::Authenticate(const std::string& token) {
    size_t dot = token.find('.');
    // At most 18 digits may stand before the dot, so the id stays below 10^18 and the loop below
    // cannot overflow int64_t.
    if (dot == std::string::npos || dot == 0 || dot > 18) return std::nullopt;
    int64_t id = 0;
    for (size_t i = 0; i < dot; ++i) {
        if (token[i] < '0' || token[i] > '9') return std::nullopt;
        id = id * 10 + (token[i] - '0');
    }
    auto db = pool_.Borrow();
    SqlRows rows = db->Query("SELECT token_salt, token_hash FROM players WHERE id = $1", {id});
    if (rows.empty()) return std::nullopt;
    std::string hash = Secrets::TokenHash(rows[0].Text(0), token.substr(dot + 1));
    if (!Secrets::SameSecret(hash, rows[0].Text(1))) return std::nullopt;
    return id;
}

bool ScoreStore::PlayerExists(int64_t player) {
    auto db = pool_.Borrow();
    return !db->Query("SELECT 1 FROM players WHERE id = $1", {player}).empty();
}

std::optional<int64_t> ScoreStore::Enqueue(int64_t player, const std::string& bodyHash, const std::string& body) {
    auto db = pool_.Borrow();
    // Looks in `runs` because a credited job's row may be deleted while its run stays. Bytes still
    // in verify_jobs are caught by the insert's unique key, which also settles two requests racing
    // with the same run.
    if (!db->Query("SELECT 1 FROM runs WHERE body_hash = $1", {bodyHash}).empty()) return std::nullopt;
    try {
        SqlRows rows = db->Query(
            "INSERT INTO verify_jobs (player_id, body_hash, body, state, created_ms) VALUES ($1, $2, $3, 'queued', $4) "
            "RETURNING id",
            {player, bodyHash, SqlBytes{body}, WallClockMs()});
        return rows.at(0).Int(0);
    } catch (const SqlError& error) {
        if (error.UniqueViolation) return std::nullopt;  // the same bytes are in the queue
        throw;
    }
}

std::optional<QueuedJob> ScoreStore::TakeJob(const std::string& worker, int64_t leaseMs) {
    auto db = pool_.Borrow();
    // The SELECT and the UPDATE share one transaction so that no other taker can pick the same row
    // between them.
    SqlTransaction transaction(*db);
    // PostgreSQL passes over the rows other processes are taking; SQLite's write lock admits one taker.
    SqlRows rows = db->Query(
        "SELECT id, player_id, body_hash, body FROM verify_jobs WHERE state = 'queued' ORDER BY id "
        "LIMIT 1" +
        db->Dialect().SkipLockedClause);
    if (rows.empty()) return std::nullopt;
    QueuedJob job{rows[0].Int(0), rows[0].Int(1), rows[0].Text(2), rows[0].Text(3)};
    // The lease end is wall-clock time because RequeueExpired compares it with the clock later,
    // perhaps in another process.
    db->Exec("UPDATE verify_jobs SET state = 'taken', taken_by = $2, lease_until_ms = $3 WHERE id = $1",
             {job.Id, worker, WallClockMs() + leaseMs});
    transaction.Commit();
    return job;
}

bool ScoreStore::Credit(const QueuedJob& job, const std::string& worker, const RunScores& proven,
                        const std::string& runKey) {
    bool duplicate = false;
    {
        // This block ends before Refuse borrows a connection of its own. On the duplicate path the
        // claim is not committed, so the job can still match the 'taken' state that Refuse asks
        // for.
        auto db = pool_.Borrow();
        SqlTransaction transaction(*db);
        // Claiming the job first holds its row: a taker whose lease ran out cannot credit it twice.
        if (db->Query("UPDATE verify_jobs SET state = 'credited', body = NULL, lease_until_ms = NULL "
                      "WHERE id = $1 AND state = 'taken' AND taken_by = $2 RETURNING id",
                      {job.Id, worker})
                .empty())
            return false;
        int64_t run = 0;
        try {
            // An empty key is bound as NULL, since a unique key admits many NULLs but only one "".
            run =
                db->Query(
                      "INSERT INTO runs (player_id, body_hash, body, kills, best_wave, coins_earned, wins, "
                      "credited_ms, run_key) VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9) RETURNING id",
                      {job.Player, job.BodyHash, SqlBytes{job.Body}, proven.Kills, proven.BestWave, proven.CoinsEarned,
                       proven.Wins, WallClockMs(), runKey.empty() ? SqlValue{} : SqlValue{runKey}})
                    .at(0)
                    .Int(0);
        } catch (const SqlError& error) {
            if (!error.UniqueViolation) throw;
            duplicate = true;
        }
        if (!duplicate) {
            for (const Board& board : Boards()) {
                int64_t figure = proven.*board.Figure;
                // A figure of zero puts no line on the board; on a Sum board it would change
                // nothing but the tiebreak.
                if (figure <= 0) continue;
                // On a Sum board a stored 40 and a new 5 make 45. On the others a stored 12 stays
                // for a new 9 or 12, since only a strictly greater value replaces it and its
                // tiebreak. Run 7 writes tiebreak -7, so a higher run id gives a lower tiebreak.
                db->Exec(board.Rule == BoardRule::Sum
                             ? "INSERT INTO scores (board, player_id, value, tiebreak) VALUES ($1, $2, $3, $4) "
                               "ON CONFLICT (board, player_id) DO UPDATE SET value = scores.value + excluded.value, "
                               "tiebreak = excluded.tiebreak"
                             : "INSERT INTO scores (board, player_id, value, tiebreak) VALUES ($1, $2, $3, $4) "
                               "ON CONFLICT (board, player_id) DO UPDATE SET value = excluded.value, "
                               "tiebreak = excluded.tiebreak WHERE excluded.value > scores.value",
                         {std::string(board.Name), job.Player, figure, -run});
            }
            // ReadJob joins on run_id; without this link a credited job would read back with run 0
            // and zero scores.
            db->Exec("UPDATE verify_jobs SET run_id = $2 WHERE id = $1", {job.Id, run});
            transaction.Commit();
            return true;
        }
    }
    Refuse(job.Id, worker, RunRefusal::Duplicate, "this run was credited already");
    return false;
}

void ScoreStore::Refuse(int64_t job, const std::string& worker, RunRefusal refusal, const std::string& reason) {
    auto db = pool_.Borrow();
    // When the job was requeued or settled meanwhile, no row matches and nothing changes, without
    // an error.
    db->Exec(
        "UPDATE verify_jobs SET state = 'refused', refusal = $3, reason = $4, body = NULL, lease_until_ms = NULL "
        "WHERE id = $1 AND state = 'taken' AND taken_by = $2",
        {job, worker, RefusalCode(refusal), reason});
}

JobOutcome ScoreStore::ReadJob(int64_t job) {
    auto db = pool_.Borrow();
    // The LEFT JOIN keeps jobs that have no run, which would otherwise be reported as Missing.
    SqlRows rows = db->Query(
        "SELECT j.state, j.refusal, j.reason, r.id, r.kills, r.best_wave, r.coins_earned, r.wins "
        "FROM verify_jobs j LEFT JOIN runs r ON r.id = j.run_id WHERE j.id = $1",
        {job});
    JobOutcome outcome;
    if (rows.empty()) return outcome;
    const SqlRow& row = rows[0];
    std::string state = row.Text(0);
    outcome.State = state == "queued"     ? JobState::Queued
                    : state == "taken"    ? JobState::Taken
                    : state == "credited" ? JobState::Credited
                                          : JobState::Refused;
    if (outcome.State == JobState::Refused) {
        outcome.Refusal = RefusalFromCode(row.Text(1));
        outcome.Reason = row.Text(2);
    }
    if (outcome.State == JobState::Credited) {
        outcome.Run = row.Int(3);
        outcome.Credited = {row.Int(4), row.Int(5), row.Int(6), row.Int(7)};
    }
    return outcome;
}

void ScoreStore::DeleteJob(int64_t job) {
    auto db = pool_.Borrow();
    // A credited run's row in `runs` remains, so Enqueue still turns the same bytes away.
    db->Exec("DELETE FROM verify_jobs WHERE id = $1", {job});
}

int ScoreStore::RequeueExpired() {
    auto db = pool_.Borrow();
    // RETURNING yields one row for each changed job, so the result's size is the count. With
    // taken_by cleared, a late Credit or Refuse from the old worker finds no match.
    return static_cast<int>(db->Query("UPDATE verify_jobs SET state = 'queued', taken_by = NULL, lease_until_ms = NULL "
                                      "WHERE state = 'taken' AND lease_until_ms < $1 RETURNING id",
                                      {WallClockMs()})
                                .size());
}

int ScoreStore::RequeueAllTaken() {
    auto db = pool_.Borrow();
    return static_cast<int>(db->Query("UPDATE verify_jobs SET state = 'queued', taken_by = NULL, lease_until_ms = NULL "
                                      "WHERE state = 'taken' RETURNING id")
                                .size());
}

int ScoreStore::DropUnread(int64_t olderThanMs) {
    auto db = pool_.Borrow();
    // Age counts from created_ms, which Enqueue sets, and not from the decision. Queued and taken
    // jobs stay however old they are.
    return static_cast<int>(
        db->Query("DELETE FROM verify_jobs WHERE state IN ('credited', 'refused') AND created_ms < $1 RETURNING id",
                  {WallClockMs() - olderThanMs})
            .size());
}

int64_t ScoreStore::QueuedCount() {
    auto db = pool_.Borrow();
    return db->Query("SELECT COUNT(*) FROM verify_jobs WHERE state = 'queued'").at(0).Int(0);
}

std::vector<BoardEntry> ScoreStore::Top(const Board& board, int64_t count) {
    auto db = pool_.Borrow();
    std::vector<BoardEntry> entries = Entries(db->Query(BoardQueries::Top, {std::string(board.Name), count}));
    // Ranks follow the row order, so players with equal values still get different ranks.
    for (size_t i = 0; i < entries.size(); ++i) entries[i].Rank = static_cast<int64_t>(i) + 1;
    return entries;
}

std::vector<BoardEntry> ScoreStore::Around(const Board& board, int64_t player, int64_t span) {
    auto db = pool_.Borrow();
    std::string name = board.Name;
    SqlRows own = db->Query(
        "SELECT s.player_id, p.name, s.value, s.tiebreak FROM scores s JOIN players p ON p.id = s.player_id "
        "WHERE s.board = $1 AND s.player_id = $2",
        {name, player});
    if (own.empty()) return {};
    int64_t value = own[0].Int(2), tiebreak = own[0].Int(3);
    // The rank is the count of lines above, taken along the index from the top down to this line.
    int64_t rank = db->Query(BoardQueries::LinesAboveCount, {name, value, tiebreak}).at(0).Int(0) + 1;
    std::vector<BoardEntry> above, below;
    if (span > 0) {
        above = Entries(db->Query(BoardQueries::LinesAbove, {name, value, tiebreak, span}));
        below = Entries(db->Query(BoardQueries::LinesBelow, {name, value, tiebreak, span}));
    }
    std::vector<BoardEntry> lines;
    // The lines above come nearest first and are turned round to run from best to worst. With rank
    // 10 and three lines above, i = 0, 1, 2 gives 7, 8, 9, and the lines below start at 11.
    std::reverse(above.begin(), above.end());
    for (size_t i = 0; i < above.size(); ++i) {
        above[i].Rank = rank - static_cast<int64_t>(above.size() - i);
        lines.push_back(above[i]);
    }
    lines.push_back({rank, player, own[0].Text(1), value});
    for (size_t i = 0; i < below.size(); ++i) {
        below[i].Rank = rank + 1 + static_cast<int64_t>(i);
        lines.push_back(below[i]);
    }
    return lines;
}
