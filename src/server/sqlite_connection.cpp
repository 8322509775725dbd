/*
 * Runs the store's SQL on one SQLite file. Query fetches a cached prepared statement, binds the
 * parameters by name, steps through the rows into SqlRows and resets the statement on the way out;
 * ExecScript bypasses the cache for multi-statement text. Errors from SQLite leave as SqlError,
 * and Query's tell a broken unique key from other failures. The connection and its cache have no
 * lock of their own, so one thread at a time may use them.
 */
#include "server/sqlite_connection.h"

#include <sqlite3.h>

#include <chrono>
#include <thread>

namespace {

// Resets a statement however its run ends, so the next use starts clean.
struct StatementReset {
    sqlite3_stmt* statement;
    // The statements are cached, and one left unreset after a partial read would keep its read
    // transaction open. Clearing the bindings keeps a parameter of one call from showing up in the
    // next.
    ~StatementReset() {
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
    }
};

}  // namespace

const SqlDialect& SqliteConnection::Words() {
    // The values follow the member order of SqlDialect. The last two are empty because BEGIN
    // IMMEDIATE takes the write lock at the start, which leaves no locked rows to skip and no
    // separate lock to take.
    static const SqlDialect words{"sqlite", "BEGIN IMMEDIATE", "INTEGER PRIMARY KEY", "BLOB", "", ""};
    return words;
}

SqliteConnection::SqliteConnection(const std::string& path) {
    int code =
        sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (code != SQLITE_OK) Fail("cannot open " + path, code);
    // The busy timeout's sleeps grow to 100 ms, which a queue of short writes turns into long waits
    // behind one another; a writer that finds the file locked looks again after a fifth of a
    // millisecond instead, for up to 15 s.
    sqlite3_busy_handler(
        db_,
        [](void*, int tries) {
            // Returning 0 gives up, and the waiting call then fails with SQLITE_BUSY; 75000 tries
            // of 200 microseconds make the 15 s.
            if (tries >= 75000) return 0;
            std::this_thread::sleep_for(std::chrono::microseconds(200));
            return 1;
        },
        nullptr);
    // WAL lets readers go on while one writer commits; FULL puts each commit on disk before the
    // answer goes out, so a run answered 201 survives the process being killed.
    ExecScript("PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL; PRAGMA foreign_keys=ON;");
}

SqliteConnection::~SqliteConnection() {
    // Statements go first, since sqlite3_close refuses to close a connection that still has any.
    for (auto& [sql, statement] : statements_) sqlite3_finalize(statement);
    sqlite3_close(db_);
}

void SqliteConnection::Fail(const std::string& what, int code) {
    std::string message = what + ": " + (db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(code));
    // The low byte of an extended code is its primary code: SQLITE_CONSTRAINT_UNIQUE is 2067, and
    // 2067 & 0xff is 19, SQLITE_CONSTRAINT. Other broken constraints, such as a foreign key, do
    // not count as unique violations.
    throw SqlError(message, (code & 0xff) == SQLITE_CONSTRAINT &&
                                (code == SQLITE_CONSTRAINT_UNIQUE || code == SQLITE_CONSTRAINT_PRIMARYKEY));
}

sqlite3_stmt* SqliteConnection::Prepared(const std::string& sql) {
    auto found = statements_.find(sql);
    if (found != statements_.end()) return found->second;
    sqlite3_stmt* statement = nullptr;
    int code = sqlite3_prepare_v2(db_, sql.c_str(), static_cast<int>(sql.size()), &statement, nullptr);
    if (code != SQLITE_OK) Fail("cannot prepare \"" + sql + "\"", code);
    // Stored only once prepared, so a statement that failed is tried afresh next time.
    statements_[sql] = statement;
    return statement;
}

SqlRows SqliteConnection::Query(const std::string& sql, const SqlParams& params) {
    sqlite3_stmt* statement = Prepared(sql);
    StatementReset reset{statement};
    for (size_t i = 0; i < params.size(); ++i) {
        std::string name = "$" + std::to_string(i + 1);
        // SQLite numbers named parameters by first appearance. In "SET taken_by = $2 WHERE id =
        // $1" the $2 has index 1, so binding by position would swap the values.
        int index = sqlite3_bind_parameter_index(statement, name.c_str());
        if (index == 0) continue;  // a parameter the statement does not use
        const SqlValue& value = params[i];
        int code = SQLITE_OK;
        if (const auto* number = std::get_if<int64_t>(&value)) {
            code = sqlite3_bind_int64(statement, index, *number);
        } else if (const auto* text = std::get_if<std::string>(&value)) {
            // SQLITE_TRANSIENT makes SQLite take its own copy of the bytes.
            code = sqlite3_bind_text(statement, index, text->data(), static_cast<int>(text->size()), SQLITE_TRANSIENT);
        } else if (const auto* bytes = std::get_if<SqlBytes>(&value)) {
            code = sqlite3_bind_blob(statement, index, bytes->Data.data(), static_cast<int>(bytes->Data.size()),
                                     SQLITE_TRANSIENT);
        } else {
            code = sqlite3_bind_null(statement, index);
        }
        if (code != SQLITE_OK) Fail("cannot bind " + name, code);
    }
    SqlRows rows;
    while (true) {
        int code = sqlite3_step(statement);
        if (code == SQLITE_DONE) break;
        // The extended code is needed to recognise a unique violation, and it is read before
        // `reset` runs.
        if (code != SQLITE_ROW) Fail("\"" + sql + "\" failed", sqlite3_extended_errcode(db_));
        SqlRow row;
        int columns = sqlite3_column_count(statement);
        for (int c = 0; c < columns; ++c) {
            switch (sqlite3_column_type(statement, c)) {
                case SQLITE_INTEGER:
                    row.Cells.emplace_back(static_cast<int64_t>(sqlite3_column_int64(statement, c)));
                    break;
                case SQLITE_NULL:
                    row.Cells.emplace_back(std::monostate{});
                    break;
                case SQLITE_BLOB: {
                    const char* data = static_cast<const char*>(sqlite3_column_blob(statement, c));
                    // An empty blob comes back as a null pointer, which std::string must not be
                    // given.
                    row.Cells.emplace_back(SqlBytes{std::string(data ? data : "", sqlite3_column_bytes(statement, c))});
                    break;
                }
                // Floating-point cells land here as well and are read as text.
                default: {
                    const char* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, c));
                    row.Cells.emplace_back(std::string(text ? text : "", sqlite3_column_bytes(statement, c)));
                }
            }
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

void SqliteConnection::ExecScript(const std::string& sql) {
    char* error = nullptr;
    int code = sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &error);
    if (code != SQLITE_OK) {
        // The message is copied before SQLite's buffer is freed.
        std::string message = error ? error : sqlite3_errstr(code);
        sqlite3_free(error);
        throw SqlError(message, false);
    }
}
