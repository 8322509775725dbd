/*
 * Brings a database up to date by running, in version order, each migration whose version is not
 * yet recorded in schema_migrations. Everything happens in one transaction, so an exception on the
 * way rolls back the scripts and their records together.
 */
#include "server/migrations.h"

#include <algorithm>

#include "server/connection_pool.h"
#include "server/wall_clock.h"

namespace {

std::string InDialect(std::string sql, const SqlDialect& dialect) {
    for (const auto& [word, meaning] : {std::pair<std::string, std::string>{"@ID@", dialect.IdColumn},
                                        std::pair<std::string, std::string>{"@BYTES@", dialect.BytesType}}) {
        // The search resumes after the inserted text, so a meaning that contained its own word
        // would not be replaced again forever.
        for (size_t at = sql.find(word); at != std::string::npos; at = sql.find(word, at + meaning.size()))
            sql.replace(at, word.size(), meaning);
    }
    return sql;
}

}  // namespace

int ApplyMigrations(SqlConnection& connection, const std::vector<Migration>& migrations) {
    std::vector<Migration> ordered = migrations;
    std::sort(ordered.begin(), ordered.end(),
              [](const Migration& a, const Migration& b) { return a.Version < b.Version; });
    SqlTransaction transaction(connection);
    // Taken before the table is created or read, so that the check and the changes below both
    // happen under the lock. A dialect with no such query leaves it empty.
    if (!connection.Dialect().MigrationLock.empty()) connection.Query(connection.Dialect().MigrationLock);
    connection.ExecScript(
        "CREATE TABLE IF NOT EXISTS schema_migrations (version BIGINT PRIMARY KEY, name TEXT NOT NULL, "
        "applied_ms BIGINT NOT NULL)");
    int applied = 0;
    for (const Migration& migration : ordered) {
        // Each version is checked by itself, not against the highest: with 1 and 3 recorded, 2
        // still runs. A version listed twice runs once, as the second check sees the first one's
        // record.
        if (!connection.Query("SELECT 1 FROM schema_migrations WHERE version = $1", {int64_t{migration.Version}})
                 .empty())
            continue;
        connection.ExecScript(InDialect(migration.Sql, connection.Dialect()));
        connection.Exec("INSERT INTO schema_migrations (version, name, applied_ms) VALUES ($1, $2, $3)",
                        {int64_t{migration.Version}, migration.Name, WallClockMs()});
        ++applied;
    }
    transaction.Commit();
    return applied;
}
