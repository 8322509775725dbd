#pragma once
#include <map>
#include <string>

#include "server/sql_connection.h"

struct sqlite3;
struct sqlite3_stmt;

// A connection to the store's SQLite file, in WAL mode with every commit on disk before it returns.
class SqliteConnection : public SqlConnection {
public:
    explicit SqliteConnection(const std::string& path);
    ~SqliteConnection() override;
    SqliteConnection(const SqliteConnection&) = delete;
    SqliteConnection& operator=(const SqliteConnection&) = delete;

    static const SqlDialect& Words();
    const SqlDialect& Dialect() const override { return Words(); }
    SqlRows Query(const std::string& sql, const SqlParams& params = {}) override;
    void ExecScript(const std::string& sql) override;

private:
    sqlite3_stmt* Prepared(const std::string& sql);
    [[noreturn]] void Fail(const std::string& what, int code);

    sqlite3* db_ = nullptr;
    std::map<std::string, sqlite3_stmt*> statements_;  // prepared once per connection
};
