/*
 * Turns command-line arguments into a running score server and blocks until it stops. Signals are
 * blocked first, then the database is chosen and migrated, the verifier, queue and API are built
 * on it, and the port is bound before the workers start. Later objects hold references to earlier
 * ones, so the order of declarations is also the order of safe destruction. It returns 2 for bad
 * arguments, 1 when startup fails in a handled way, and 0 otherwise.
 */
#include "server/score_server.h"

#include <httplib.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <thread>

#include "server/cross_origin.h"
#include "server/folder_lock.h"
#include "server/migrations.h"
#include "server/postgres_connection.h"
#include "server/score_api.h"
#include "server/server_options.h"
#include "server/sqlite_connection.h"

namespace {

// The address to print: without the user and password a postgresql:// address may carry.
std::string Shown(const std::string& url) {
    size_t scheme = url.find("://");
    size_t at = url.find('@');
    if (scheme == std::string::npos || at == std::string::npos) return url;
    return url.substr(0, scheme + 3) + "…@" + url.substr(at + 1);
}

}  // namespace

// Adapts a caller's verifier to the factory overload below. The queue uses it until that call
// returns, so it must live at least that long.
int RunScoreServer(const std::vector<std::string>& args, const RunVerifier& verifier) {
    return RunScoreServer(args, [&verifier](const ServerOptions&) -> std::unique_ptr<RunVerifier> {
        // Not this function's to delete: a view of the caller's verifier.
        struct Borrowed : RunVerifier {
            const RunVerifier& to;
            explicit Borrowed(const RunVerifier& v) : to(v) {}
            RunVerdict Verify(std::string_view bytes) const override { return to.Verify(bytes); }
        };
        return std::make_unique<Borrowed>(verifier);
    });
}

int RunScoreServer(const std::vector<std::string>& args,
                   const std::function<std::unique_ptr<RunVerifier>(const ServerOptions&)>& makeVerifier) {
    std::string error;
    ServerOptions options = ParseServerOptions(args, error);
    if (!error.empty()) {
        std::fprintf(stderr, "sidestrike-server: %s\n%s", error.c_str(), ServerUsage);
        return 2;
    }
    if (options.Help) {
        std::fputs(ServerUsage, stdout);
        return 0;
    }
    if (options.Version) {
        std::printf("sidestrike-server %s\n", SIDESTRIKE_VERSION);
        return 0;
    }

    // SIGINT and SIGTERM are taken by one thread that stops the server; every other thread blocks them.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    // Must come before this function starts threads, since a new thread inherits the mask. A
    // thread with SIGTERM unblocked could take the signal and end the process before sigwait sees
    // it.
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    // Writing to a connection the client has closed then fails with an error instead of ending the
    // process.
    signal(SIGPIPE, SIG_IGN);

    std::string where;
    ConnectionPool::Opener opener;
    bool onlyProcess = false;
    // Declared outside the branch and ahead of the pool and queue, so it is destroyed after them.
    FolderLock folderLock;
    if (!options.DataDir.empty()) {
        std::error_code made;
        std::filesystem::create_directories(options.DataDir, made);
        // A second process on the same file would take the first one's jobs back at its start.
        std::string problem = folderLock.Take(options.DataDir);
        if (!problem.empty()) {
            std::fprintf(stderr, "sidestrike-server: %s\n", problem.c_str());
            return 1;
        }
        std::string file = (std::filesystem::path(options.DataDir) / "scores.db").string();
        // Captured by value, because the opener is called after `file` has gone out of scope.
        opener = [file] { return std::make_unique<SqliteConnection>(file); };
        where = "sqlite " + file;
        onlyProcess = true;  // SQLite is this process's alone
    } else {
        std::string url = options.DatabaseUrl;
        opener = [url] { return std::make_unique<PostgresConnection>(url); };
        where = "postgresql " + Shown(url);
    }
    ConnectionPool pool(opener);
    ScoreStore store(pool);
    try {
        auto db = pool.Borrow();
        int applied = ApplyMigrations(*db, BuiltInMigrations());
        if (applied > 0) std::printf("sidestrike-server: applied %d migration(s)\n", applied);
        // Needs the migrated tables, and must run before queue.Start so that it cannot take back
        // jobs this process is working on.
        if (onlyProcess) store.RequeueAllTaken();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "sidestrike-server: %s\n", e.what());
        return 1;
    }

    VerificationQueue::Settings settings;
    settings.Workers = options.Verifiers;
    settings.Lease = std::chrono::milliseconds(static_cast<int64_t>(options.LeaseSeconds * 1000));
    // Declared before the queue, which refers to it, so it is destroyed after the queue.
    std::unique_ptr<RunVerifier> verifier = makeVerifier(options);
    VerificationQueue queue(store, *verifier, settings);
    ScoreApi::Limits limits;
    limits.RunsPerMinute = options.RunsPerMinute;
    limits.AnswerWithin = std::chrono::milliseconds(static_cast<int64_t>(options.AnswerWithinSeconds * 1000));
    ScoreApi api(store, queue, limits);

    httplib::Server server;
    int threads = options.HttpThreads;
    // The library deletes the pool it gets. A run waiting for its outcome holds one of these
    // threads, so HttpThreads also bounds how many can wait at once.
    server.new_task_queue = [threads] { return new httplib::ThreadPool(threads); };
    server.set_payload_max_length(options.MaxBody);
    server.set_read_timeout(10, 0);
    server.set_write_timeout(10, 0);
    api.Mount(server);
    AllowCrossOrigin(server);
    int port = options.Port;
    // Port 0 asks the system for a free port, and `port` then holds the one chosen, for the line
    // printed below.
    bool bound =
        port == 0 ? (port = server.bind_to_any_port(options.Host)) > 0 : server.bind_to_port(options.Host, port);
    if (!bound) {
        std::fprintf(stderr, "sidestrike-server: cannot listen on %s:%d\n", options.Host.c_str(), options.Port);
        return 1;
    }
    // Started only once the port is bound, so the failure return above leaves no workers running.
    queue.Start();
    std::thread stopper([&] {
        int received = 0;
        sigwait(&stopSignals, &received);
        server.stop();
    });
    std::printf("sidestrike-server: listening on http://%s:%d (%s)\n", options.Host.c_str(), port, where.c_str());
    // Output to a pipe or file is buffered, so without the flush a reader might not learn the port
    // while the server runs.
    std::fflush(stdout);
    server.listen_after_bind();
    // Stopped by a signal or by the listener failing: either way the signal thread must end too.
    // Every thread blocks SIGTERM, so this reaches the signal thread's sigwait and nothing else.
    kill(getpid(), SIGTERM);
    // If a signal had already ended the stopper, the extra SIGTERM just stays pending, blocked.
    stopper.join();
    // The listener has returned, so no request is still waiting on the queue when it stops.
    queue.Stop();
    std::printf("sidestrike-server: stopped\n");
    return 0;
}
