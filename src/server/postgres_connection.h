/*
 * Declares the SqlConnection for PostgreSQL, which holds one libpq handle and offers its dialect
 * even without an instance.
 */
#pragma once
#include <string>

#include "server/sql_connection.h"

// Declared here so that includers do not need libpq's own header.
struct pg_conn;

// A connection to a PostgreSQL database through libpq, named by a postgresql:// address.
class PostgresConnection : public SqlConnection {
public:
    explicit PostgresConnection(const std::string& address);
    ~PostgresConnection() override;
    // A copy would hold the same conn_ pointer.
    PostgresConnection(const PostgresConnection&) = delete;
    PostgresConnection& operator=(const PostgresConnection&) = delete;

    static const SqlDialect& Words();
    const SqlDialect& Dialect() const override { return Words(); }
    SqlRows Query(const std::string& sql, const SqlParams& params = {}) override;
    void ExecScript(const std::string& sql) override;

private:
    void Reconnect();

    pg_conn* conn_ = nullptr;
};
