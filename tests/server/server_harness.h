#pragma once
#include <httplib.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/process.h"

// A folder under /tmp of the test's own, removed with everything in it when done.
class ScratchFolder {
public:
    ScratchFolder();
    ~ScratchFolder();
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

// A PostgreSQL cluster of the test's own: initdb in a scratch folder, started with pg_ctl on a free
// loopback port (as the "postgres" user when the test runs as root, since PostgreSQL will not run
// as root), stopped and removed when done. `skipReason` says why there is none.
class PostgresCluster {
public:
    PostgresCluster();
    ~PostgresCluster();
    bool running() const { return skipReason_.empty(); }
    const std::string& skipReason() const { return skipReason_; }
    std::string Url() const;  // postgresql://postgres@127.0.0.1:PORT/postgres

private:
    std::vector<std::string> AsOwner(std::vector<std::string> argv) const;

    ScratchFolder folder_;
    std::string bin_, skipReason_;
    int port_ = 0;
    bool asPostgresUser_ = false;
};

// One run of the score server, on a port it chose itself: by default the testbed, with the
// scripted stand-in verifier; `program` may name the shipped server, which plays real replays. Its
// output is kept in a log file of the scratch folder.
class ServerProcess {
public:
    ServerProcess(const std::vector<std::string>& storeArgs, const std::vector<std::string>& extraArgs,
                  const std::string& logFile, const std::string& program = SIDESTRIKE_SERVER_TESTBED);
    ~ServerProcess();
    int port() const { return port_; }
    const std::string& log() const { return logFile_; }
    std::unique_ptr<httplib::Client> Client() const;
    void KillHard();  // SIGKILL, as a crash would
    int Stop();

private:
    std::unique_ptr<ChildProcess> child_;
    std::string logFile_;
    int port_ = 0;
};

// What an answer said: its status (0 when there was no answer) and its JSON body.
struct Reply {
    int status = 0;
    nlohmann::json body;
};
Reply Post(httplib::Client& client, const std::string& path, const std::string& body, const std::string& token = "");
Reply Get(httplib::Client& client, const std::string& path);

// A scripted run's bytes: what it claims and what its replay would give.
struct RunFigures {
    int64_t kills = 0, bestWave = 0, coins = 0, wins = 0;
};
std::string ScriptedRun(const std::string& nonce, RunFigures claim, RunFigures replay, int version = 1,
                        int delayMs = 0);

// A replay's text with `from` replaced by `to` and its checksum made right again: what an editor
// that knows the format would send.
std::string Resummed(std::string replay, const std::string& from, const std::string& to);

// Every row of the score tables, in key order, as text: equal snapshots mean an unchanged database.
std::string DatabaseSnapshot(const std::string& sqliteFileOrPostgresUrl);
