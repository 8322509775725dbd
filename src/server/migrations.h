#pragma once
#include <string>
#include <vector>

#include "server/sql_connection.h"

// One numbered schema change of src/server/migrations/, built into the server.
struct Migration {
    int Version = 0;   // the file's number: 001_players.sql is 1
    std::string Name;  // the file's name
    std::string Sql;   // as written, with @ID@ and @BYTES@ for the dialect's words
};

// The migrations of the repository, in order of their numbers.
const std::vector<Migration>& BuiltInMigrations();

// Brings the database up to date: applies, in order and in one transaction, each migration that
// schema_migrations does not record yet, and records it. Returns how many were applied.
int ApplyMigrations(SqlConnection& connection, const std::vector<Migration>& migrations);
