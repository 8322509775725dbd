#pragma once
#include <stdexcept>
#include <string>

#include "server/sql_value.h"

// Where the two databases part ways: the few words a statement needs that only one of them takes.
// Everything else, schema and queries alike, is written once for both.
struct SqlDialect {
    std::string Name;              // "sqlite" or "postgresql"
    std::string BeginWrite;        // starts a transaction that writes
    std::string IdColumn;          // an integer key the database numbers itself
    std::string BytesType;         // a column of raw bytes
    std::string SkipLockedClause;  // after a SELECT: rows another transaction holds are passed over
    std::string MigrationLock;     // taken inside the migrations' transaction; "" when BeginWrite locks
};

// A statement the database refused; `UniqueViolation` when it broke a unique key.
class SqlError : public std::runtime_error {
public:
    SqlError(const std::string& what, bool uniqueViolation)
        : std::runtime_error(what), UniqueViolation(uniqueViolation) {}
    bool UniqueViolation = false;
};

// One open connection to the store's database. Parameters are written $1, $2 … in both dialects.
// A connection is used by one thread at a time (ConnectionPool hands them out).
class SqlConnection {
public:
    virtual ~SqlConnection() = default;
    virtual const SqlDialect& Dialect() const = 0;
    // Runs one statement; throws SqlError when the database refuses it.
    virtual SqlRows Query(const std::string& sql, const SqlParams& params = {}) = 0;
    void Exec(const std::string& sql, const SqlParams& params = {}) { Query(sql, params); }
    // Runs several statements without parameters, as a migration file holds them.
    virtual void ExecScript(const std::string& sql) = 0;
};
