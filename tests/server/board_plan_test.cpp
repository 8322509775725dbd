/*
 * Runs the score database's migrations and leaderboard queries on SQLite and PostgreSQL alike. The
 * suite's parameter names the back end; SetUp opens a fresh database for it, and each test then
 * applies the migrations it needs. The first two tests use the count that ApplyMigrations returns
 * to tell what was already in place. The last one fills the tables, asks the planner how it would
 * run each board query, and searches that text for the index and for signs of sorting.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "server/board_queries.h"
#include "server/migrations.h"
#include "server/postgres_connection.h"
#include "server/server_harness.h"
#include "server/sqlite_connection.h"

namespace {

// A scratch database of the back end under test, migrated, opened in this process.
class BoardStore : public ::testing::TestWithParam<std::string> {
protected:
    // Only opens the connection. The tests apply the migrations themselves, which lets them count
    // how many were run.
    void SetUp() override {
        if (GetParam() == "postgresql") {
            cluster_ = std::make_unique<PostgresCluster>();
            // The skip leaves SetUp with db_ still null. That does no harm, because GoogleTest
            // doesn't run the body of a test skipped here.
            if (!cluster_->running()) GTEST_SKIP() << "PostgreSQL back end skipped: " << cluster_->skipReason();
            db_ = std::make_unique<PostgresConnection>(cluster_->Url());
        } else {
            db_ = std::make_unique<SqliteConnection>(folder_.path() + "/scores.db");
        }
    }

    // The statement with its parameters written in, so the planner sees what a request would give.
    static std::string WithValues(std::string sql, const std::vector<std::string>& values) {
        // Goes from the highest number down, since "$1" is also the start of "$10": replacing $1
        // first would spoil the longer mark.
        for (size_t i = values.size(); i > 0; --i) {
            std::string mark = "$" + std::to_string(i);
            // The search goes on behind the inserted value, so a value that itself contains the
            // mark is not replaced again and the loop ends.
            for (size_t at = sql.find(mark); at != std::string::npos; at = sql.find(mark, at + values[i - 1].size()))
                sql.replace(at, mark.size(), values[i - 1]);
        }
        return sql;
    }

    // Joins all cells of all rows into one string, because the two back ends lay their plans out
    // differently and the test only looks for words in them. Both forms of EXPLAIN describe the
    // statement without running it.
    std::string Plan(const std::string& sql) {
        std::string explain = GetParam() == "postgresql" ? "EXPLAIN " : "EXPLAIN QUERY PLAN ";
        std::string plan;
        for (const SqlRow& row : db_->Query(explain + sql))
            for (size_t c = 0; c < row.Cells.size(); ++c) plan += row.Text(c) + " ";
        return plan;
    }

    // Members are destroyed in reverse order: the connection closes first, then the cluster stops,
    // and the folder with the SQLite file goes last. Keep this order when adding members.
    ScratchFolder folder_;
    std::unique_ptr<PostgresCluster> cluster_;
    std::unique_ptr<SqlConnection> db_;
};

TEST_P(BoardStore, MigrationsAreAppliedInOrderOnceAndRecorded) {
    std::vector<Migration> migrations = BuiltInMigrations();
    ASSERT_GE(migrations.size(), 3u);
    // Versions must run from 1 without a gap: the entry at index 0 is version 1, at index 1
    // version 2, and so on.
    for (size_t i = 0; i < migrations.size(); ++i) EXPECT_EQ(migrations[i].Version, static_cast<int>(i) + 1);
    // Handed over in any order, they are applied by number (runs refers to players).
    std::vector<Migration> shuffled(migrations.rbegin(), migrations.rend());
    EXPECT_EQ(ApplyMigrations(*db_, shuffled), static_cast<int>(migrations.size()));
    EXPECT_EQ(ApplyMigrations(*db_, migrations), 0);
    SqlRows recorded = db_->Query("SELECT version, name FROM schema_migrations ORDER BY version");
    ASSERT_EQ(recorded.size(), migrations.size());
    EXPECT_EQ(recorded[0].Text(1), "001_players.sql");
}

TEST_P(BoardStore, AMigrationThatFailsLeavesNoTraceAndStopsTheRest) {
    std::vector<Migration> migrations = BuiltInMigrations();
    // The first statement is valid and the second is not, so a table has already been created when
    // the failure comes and has to be undone.
    migrations.push_back({90, "090_broken.sql", "CREATE TABLE halfway (id BIGINT); THIS IS NOT SQL;"});
    migrations.push_back({91, "091_after.sql", "CREATE TABLE after_broken (id BIGINT);"});
    EXPECT_THROW(ApplyMigrations(*db_, migrations), SqlError);
    // Takes off the two added entries. The next call must then apply every built-in migration
    // again, which shows that even those that ran before the broken one were rolled back; had they
    // been kept, it would return 0.
    migrations.resize(migrations.size() - 2);
    EXPECT_EQ(ApplyMigrations(*db_, migrations), static_cast<int>(migrations.size()))
        << "nothing of the failed batch was kept";
}

TEST_P(BoardStore, BoardsAreReadAlongTheRankIndexWithoutSorting) {
    ApplyMigrations(*db_, BuiltInMigrations());
    // Enough players that a planner prefers the index to reading the whole table.
    db_->ExecScript(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 20000) "
        "INSERT INTO players (id, name, token_salt, token_hash, created_ms) SELECT i, 'p', '', '', 0 FROM n;"
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 20000) "
        "INSERT INTO scores (board, player_id, value, tiebreak) SELECT 'leaderboard_total_coins', i, (i * 7919) % "
        "5000, "
        "-i FROM n;"
        "ANALYZE;");
    // The quotes belong to the value, because WithValues pastes it into the SQL as it stands. The
    // query further down binds the same name as a parameter and so has none.
    const std::string board = "'leaderboard_total_coins'";
    for (const auto& [name, sql] : std::vector<std::pair<std::string, std::string>>{
             {"top", WithValues(BoardQueries::Top, {board, "10"})},
             {"above", WithValues(BoardQueries::LinesAbove, {board, "4990", "-5", "2"})},
             {"below", WithValues(BoardQueries::LinesBelow, {board, "4990", "-5", "2"})},
             {"rank", WithValues(BoardQueries::LinesAboveCount, {board, "4990", "-5"})},
         }) {
        std::string plan = Plan(sql);
        EXPECT_NE(plan.find("scores_by_rank"), std::string::npos) << name << ": " << plan;
        // "TEMP B-TREE" is how SQLite reports a sorting step and "Sort" is PostgreSQL's word for
        // it. Both are checked on either back end, which saves a branch.
        EXPECT_EQ(plan.find("TEMP B-TREE"), std::string::npos) << name << " sorts: " << plan;
        EXPECT_EQ(plan.find("Sort"), std::string::npos) << name << " sorts: " << plan;
    }
    SqlRows top = db_->Query(BoardQueries::Top, {std::string("leaderboard_total_coins"), int64_t{3}});
    ASSERT_EQ(top.size(), 3u);
    // 7919 and 5000 share no factor, so the 20000 rows hit each remainder from 0 to 4999 exactly
    // four times. The best value is therefore 4999.
    EXPECT_EQ(top[0].Int(2), 4999);
    EXPECT_GE(top[0].Int(2), top[1].Int(2));
}

// The last argument names each instance after its back end, so a report or a filter shows "sqlite"
// or "postgresql" instead of an index.
INSTANTIATE_TEST_SUITE_P(Backends, BoardStore, ::testing::Values("sqlite", "postgresql"),
                         [](const ::testing::TestParamInfo<std::string>& backend) { return backend.param; });

}  // namespace
