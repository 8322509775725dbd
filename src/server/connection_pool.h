#pragma once
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "server/sql_connection.h"

// The open connections of one server process: a thread borrows one for a request or a job and
// gives it back; new ones are opened when all are out.
class ConnectionPool {
public:
    using Opener = std::function<std::unique_ptr<SqlConnection>()>;
    explicit ConnectionPool(Opener opener) : opener_(std::move(opener)) {}

    // A borrowed connection, returned to the pool when it goes out of scope.
    class Lease {
    public:
        Lease(ConnectionPool& pool, std::unique_ptr<SqlConnection> connection)
            : pool_(pool), connection_(std::move(connection)) {}
        ~Lease() { pool_.Return(std::move(connection_)); }
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;
        SqlConnection& operator*() { return *connection_; }
        SqlConnection* operator->() { return connection_.get(); }

    private:
        ConnectionPool& pool_;
        std::unique_ptr<SqlConnection> connection_;
    };

    Lease Borrow();

private:
    void Return(std::unique_ptr<SqlConnection> connection);

    Opener opener_;
    std::mutex mutex_;
    std::vector<std::unique_ptr<SqlConnection>> idle_;
};

// A write transaction on one connection, rolled back unless committed.
class SqlTransaction {
public:
    explicit SqlTransaction(SqlConnection& connection) : connection_(connection) {
        connection_.ExecScript(connection_.Dialect().BeginWrite);
    }
    ~SqlTransaction();
    SqlTransaction(const SqlTransaction&) = delete;
    SqlTransaction& operator=(const SqlTransaction&) = delete;
    void Commit() {
        connection_.ExecScript("COMMIT");
        done_ = true;
    }

private:
    SqlConnection& connection_;
    bool done_ = false;
};
