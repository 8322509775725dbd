/*
 * Gives the server tests what they run against: temporary folders, a private PostgreSQL cluster, a
 * score server as a child process, and helpers that build runs and read databases. ScratchFolder
 * sits underneath PostgresCluster, whose data, socket and log all live in it. A test starts a
 * ServerProcess on some store, takes a Client from it, passes that to Post or Get, and may compare
 * DatabaseSnapshot texts before and after.
 */
#include "server/server_harness.h"

#include <netinet/in.h>
#include <pwd.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "server/postgres_connection.h"
#include "server/sqlite_connection.h"

namespace fs = std::filesystem;

namespace {

// Leaves sin_port at 0 so the kernel picks an unused port on bind, then reads the choice back with
// getsockname. The socket is closed before returning so that another program can bind the number,
// which means the port is not reserved. Returns 0 if bind or getsockname fails.
int FreeLoopbackPort() {
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(address);
    int port = 0;
    if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0 &&
        getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0)
        port = ntohs(address.sin_port);
    close(fd);
    return port;
}

// Passes over a version's folder unless it holds both initdb and pg_ctl, because the constructor
// needs the one to create a cluster and the other to start it. An empty result becomes a skip
// reason.
std::string NewestPostgresBin() {
    std::string best;
    if (!fs::exists("/usr/lib/postgresql")) return best;
    for (const auto& entry : fs::directory_iterator("/usr/lib/postgresql")) {
        fs::path bin = entry.path() / "bin";
        if (fs::exists(bin / "initdb") && fs::exists(bin / "pg_ctl") && bin.string() > best) best = bin.string();
    }
    return best;
}

}  // namespace

ScratchFolder::ScratchFolder() {
    std::string pattern = (fs::temp_directory_path() / "sidestrike-server-XXXXXX").string();
    // mkdtemp writes the real name over the X's in place, so afterwards pattern is the path
    // itself. On failure path_ is empty, which the destructor checks before removing anything.
    path_ = mkdtemp(pattern.data()) ? pattern : "";
}

ScratchFolder::~ScratchFolder() {
    // The error_code overload reports filesystem errors here instead of throwing them out of a
    // destructor.
    std::error_code ignored;
    if (!path_.empty()) fs::remove_all(path_, ignored);
}

PostgresCluster::PostgresCluster() {
    bin_ = NewestPostgresBin();
    if (bin_.empty()) {
        skipReason_ = "PostgreSQL is not installed (tools/ensure-deps --with-test-tools installs it)";
        return;
    }
    if (getuid() == 0) {
        passwd* postgres = getpwnam("postgres");
        if (!postgres || !OnPath("runuser")) {
            skipReason_ = "running as root without a postgres user to run PostgreSQL as";
            return;
        }
        // Set before the first RunProgram, since AsOwner reads it to decide whether to change
        // user.
        asPostgresUser_ = true;
        // mkdtemp creates the folder for its owner alone, here root, so without the chown initdb
        // could not create its data folder as postgres.
        if (chown(folder_.path().c_str(), postgres->pw_uid, postgres->pw_gid) != 0) {
            skipReason_ = "cannot hand the scratch folder to the postgres user";
            return;
        }
    }
    std::string data = folder_.path() + "/data";
    // Trust authentication is what lets Url() carry no password. Skipping the sync, like fsync=off
    // below, trades durability for speed, as the cluster is deleted with the test.
    ProcessResult init = RunProgram(AsOwner(
        {bin_ + "/initdb", "-D", data, "-U", "postgres", "--auth=trust", "--no-sync", "-E", "UTF8", "--locale=C"}));
    if (init.exitCode != 0) {
        skipReason_ = "initdb failed: " + init.err;
        return;
    }
    for (int attempt = 0; attempt < 3; ++attempt) {
        port_ = FreeLoopbackPort();
        // The -k option puts the Unix socket in the scratch folder as well, so the cluster needs
        // no write access to the system's socket folder.
        std::string settings = "-p " + std::to_string(port_) + " -k " + folder_.path() +
                               " -c listen_addresses=127.0.0.1 -c fsync=off -c max_connections=200";
        // With -w pg_ctl returns only once the server is up or has failed, so its exit code tells
        // whether connections can be made.
        ProcessResult start = RunProgram(AsOwner(
            {bin_ + "/pg_ctl", "-D", data, "-o", settings, "-l", folder_.path() + "/postgres.log", "-w", "start"}));
        if (start.exitCode == 0) return;
        skipReason_ = "pg_ctl start failed: " + ReadFile(folder_.path() + "/postgres.log");
    }
}

PostgresCluster::~PostgresCluster() {
    // The destructor body runs before folder_ is destroyed, so the server stops before its files
    // are deleted. Immediate mode skips the shutdown checkpoint, which nobody would read.
    if (running()) RunProgram(AsOwner({bin_ + "/pg_ctl", "-D", folder_.path() + "/data", "-m", "immediate", "stop"}));
}

std::vector<std::string> PostgresCluster::AsOwner(std::vector<std::string> argv) const {
    // The "--" ends runuser's own options; without it runuser could take -D or -o as its own.
    if (asPostgresUser_) argv.insert(argv.begin(), {"runuser", "-u", "postgres", "--"});
    return argv;
}

std::string PostgresCluster::Url() const {
    return "postgresql://postgres@127.0.0.1:" + std::to_string(port_) + "/postgres";
}

ServerProcess::ServerProcess(const std::vector<std::string>& storeArgs, const std::vector<std::string>& extraArgs,
                             const std::string& logFile, const std::string& program)
    : logFile_(logFile) {
    // Port 0 leaves the choice to the server, so the real port is known only from the line it logs
    // once it listens.
    std::vector<std::string> argv{program, "--port", "0"};
    argv.insert(argv.end(), storeArgs.begin(), storeArgs.end());
    argv.insert(argv.end(), extraArgs.begin(), extraArgs.end());
    child_ = std::make_unique<ChildProcess>(argv, std::vector<std::string>{}, logFile);
    const std::string mark = "listening on http://127.0.0.1:";
    // Waits at most about 6 seconds (300 polls of 20 ms) and gives up early if the child exits. In
    // either case port_ stays 0, which is how a test can tell that the server did not come up.
    for (int i = 0; i < 300 && port_ == 0 && child_->running(); ++i) {
        std::string text = ReadFile(logFile);
        size_t at = text.find(mark);
        if (at != std::string::npos) port_ = std::atoi(text.c_str() + at + mark.size());
        if (port_ == 0) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

ServerProcess::~ServerProcess() {
    if (child_) child_->Stop(5);
}

// Each call builds a separate client owned by the caller, so threads need not share one. Reads and
// writes time out after 30 seconds.
std::unique_ptr<httplib::Client> ServerProcess::Client() const {
    auto client = std::make_unique<httplib::Client>("127.0.0.1", port_);
    client->set_read_timeout(30, 0);
    client->set_write_timeout(30, 0);
    return client;
}

void ServerProcess::KillHard() {
    kill(child_->pid(), SIGKILL);
    // SIGKILL gives the server no chance to run shutdown code. Waiting afterwards lets a test
    // reopen the store without the old process still dying.
    child_->Wait(5);
}

int ServerProcess::Stop() { return child_->Stop(5); }

namespace {

Reply ReplyOf(const httplib::Result& result) {
    Reply reply;
    if (!result) return reply;
    reply.status = result->status;
    // Parsing without exceptions turns a body that is not JSON into a discarded value, so the
    // status can still be checked.
    reply.body = nlohmann::json::parse(result->body, nullptr, false);
    return reply;
}

}  // namespace

Reply Post(httplib::Client& client, const std::string& path, const std::string& body, const std::string& token) {
    httplib::Headers headers;
    // An empty token sends no Authorization header at all, rather than a bearer header with
    // nothing in it.
    if (!token.empty()) headers.emplace("Authorization", "Bearer " + token);
    return ReplyOf(client.Post(path.c_str(), headers, body, "application/octet-stream"));
}

Reply Get(httplib::Client& client, const std::string& path) { return ReplyOf(client.Get(path.c_str())); }

// Writes the JSON that ScriptedRunVerifier reads, so the keys must match there: coins goes out as
// "coins_earned", for one. The verifier ignores the nonce; it serves to make runs with equal
// figures differ in their bytes.
std::string ScriptedRun(const std::string& nonce, RunFigures claim, RunFigures replay, int version, int delayMs) {
    auto figures = [](RunFigures f) {
        return nlohmann::json{
            {"kills", f.kills}, {"best_wave", f.bestWave}, {"coins_earned", f.coins}, {"wins", f.wins}};
    };
    return nlohmann::json{{"double", "scripted-run"}, {"version", version},        {"nonce", nonce},
                          {"claim", figures(claim)},  {"replay", figures(replay)}, {"delay_ms", delayMs}}
        .dump();
}

std::string Resummed(std::string replay, const std::string& from, const std::string& to) {
    // The old sum line goes first, so that from cannot match inside the checksum.
    replay = replay.substr(0, replay.rfind("sum "));
    // Only the first occurrence is replaced. If there is none, the text stays as it was and is
    // merely summed again.
    size_t at = replay.find(from);
    if (at != std::string::npos) replay.replace(at, from.size(), to);
    // FNV-1a 64 of everything before the sum line, as the file sums itself.
    uint64_t h = 1469598103934665603ull;
    // Bytes are taken unsigned; a signed char above 127 would be sign-extended and flip the upper
    // bits of h.
    for (unsigned char c : replay) {
        h ^= c;
        h *= 1099511628211ull;
    }
    // Sixteen hex digits, zero-padded, and the terminating null.
    char sum[17];
    std::snprintf(sum, sizeof sum, "%016llx", static_cast<unsigned long long>(h));
    return replay + "sum " + sum + "\n";
}

std::string DatabaseSnapshot(const std::string& where) {
    std::unique_ptr<SqlConnection> db;
    if (where.rfind("postgresql://", 0) == 0)
        db = std::make_unique<PostgresConnection>(where);
    else
        db = std::make_unique<SqliteConnection>(where);
    std::string text;
    // The ORDER BY clauses matter: SQL promises no row order without them, so equal tables could
    // give different texts. A change in a column not listed here does not show in the snapshot.
    for (const char* query : {
             "SELECT id, name, token_hash FROM players ORDER BY id",
             "SELECT id, player_id, body_hash, kills, best_wave, coins_earned, wins, run_key FROM runs ORDER BY id",
             "SELECT board, player_id, value, tiebreak FROM scores ORDER BY board, player_id",
             "SELECT id, state FROM verify_jobs ORDER BY id",
             "SELECT version, name FROM schema_migrations ORDER BY version",
         }) {
        text += std::string(query) + "\n";
        for (const SqlRow& row : db->Query(query)) {
            for (size_t c = 0; c < row.Cells.size(); ++c) text += row.Text(c) + "|";
            text += "\n";
        }
    }
    return text;
}
