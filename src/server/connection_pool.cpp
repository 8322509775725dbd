/*
 * Borrowing takes the most recently returned idle connection or opens a new one, and the Lease's
 * destructor brings it back. The mutex guards only the idle list.
 */
#include "server/connection_pool.h"

ConnectionPool::Lease ConnectionPool::Borrow() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (!idle_.empty()) {
            std::unique_ptr<SqlConnection> connection = std::move(idle_.back());
            idle_.pop_back();
            return Lease(*this, std::move(connection));
        }
    }
    // Opened after the lock is released, so a slow connect does not hold up threads that borrow or
    // return.
    return Lease(*this, opener_());
}

void ConnectionPool::Return(std::unique_ptr<SqlConnection> connection) {
    if (!connection) return;
    std::lock_guard<std::mutex> lock(mutex_);
    idle_.push_back(std::move(connection));
}

// Runs during unwinding too, so an SqlError must not leave it. Declare the transaction after its
// Lease, so the rollback comes before the connection returns to the pool.
SqlTransaction::~SqlTransaction() {
    if (done_) return;
    try {
        connection_.ExecScript("ROLLBACK");
    } catch (const SqlError&) {
        // The connection lost its transaction already (PostgreSQL ends it on a lost link).
    }
}
