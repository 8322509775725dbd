#pragma once
#include <cstdint>
#include <string>
#include <vector>

// How a score server process was asked to run: where its database is, where it listens, and its
// limits.
struct ServerOptions {
    std::string DataDir;      // --data: the SQLite file scores.db in this folder
    std::string DatabaseUrl;  // --database postgresql://…: PostgreSQL instead
    std::string Host = "127.0.0.1";
    int Port = 8733;                  // 0: any free port (the one taken is printed)
    int Verifiers = 2;                // worker threads playing runs back
    int HttpThreads = 32;             // requests served at once
    size_t MaxBody = 1 << 20;         // bytes; a larger run is refused with 413
    int RunsPerMinute = 20;           // per player and process; more are refused with 429
    double AnswerWithinSeconds = 30;  // a run not decided by then is answered 202 (still queued)
    double LeaseSeconds = 60;         // a taken run returns to the queue if not decided by then
    double VerifySeconds = 20;        // a run still playing back then is refused and its process killed
    bool Help = false, Version = false;
};

// The options from the command line; `error` says what was wrong ("" when nothing was).
ServerOptions ParseServerOptions(const std::vector<std::string>& args, std::string& error);
extern const char* const ServerUsage;
