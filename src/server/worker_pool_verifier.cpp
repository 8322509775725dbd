/*
 * Hands each run to a child process over a pair of pipes and waits for its verdict line. Verify
 * claims a free slot under mutex_, starts a process there if none runs, and calls Ask without the
 * lock, so that slots work in parallel; Busy is what keeps a slot to one caller meanwhile.
 * Whenever the exchange with a child goes wrong, Ask kills it, and the emptied slot gets a new
 * process with its next run.
 */
#include "server/worker_pool_verifier.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "server/verdict_wire.h"

extern char** environ;

namespace {

// For runs whose playback failed; a process that could not be started is reported as Unavailable
// in Verify instead.
RunVerdict Refused(std::string reason) {
    RunVerdict verdict;
    verdict.Refusal = RunRefusal::NotReproducible;
    verdict.Reason = std::move(reason);
    return verdict;
}

bool WriteAll(int fd, const char* data, size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

}  // namespace

// A count of zero or less becomes 1, since with no slots Verify would wait forever.
WorkerPoolVerifier::WorkerPoolVerifier(Settings settings)
    : settings_(std::move(settings)), workers_(static_cast<size_t>(settings_.Workers > 0 ? settings_.Workers : 1)) {}

// Ask uses its slot without the lock, so calls to Verify must have returned before destruction.
WorkerPoolVerifier::~WorkerPoolVerifier() {
    std::lock_guard<std::mutex> lock(mutex_);
    for (Worker& worker : workers_) Kill(worker);
}

int WorkerPoolVerifier::Started() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return started_;
}

bool WorkerPoolVerifier::Spawn(Worker& worker) const {
    int toChild[2], fromChild[2];
    // Close-on-exec keeps these pipe ends out of other children, where a stray write end would
    // hide a worker's death from the reader. The dup2 copies made for the child do not carry the
    // flag, so its standard input and output stay open.
    if (::pipe2(toChild, O_CLOEXEC) != 0) return false;
    if (::pipe2(fromChild, O_CLOEXEC) != 0) {
        ::close(toChild[0]);
        ::close(toChild[1]);
        return false;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, toChild[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, fromChild[1], STDOUT_FILENO);
    // The server blocks its stop signals in every thread; a worker must die of them as usual.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t none, defaults;
    sigemptyset(&none);
    sigemptyset(&defaults);
    // An ignored signal stays ignored across exec, so SIGPIPE is put back to its default
    // explicitly.
    sigaddset(&defaults, SIGPIPE);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    std::vector<char*> argv;
    // posix_spawn does not search PATH, so the first word of Command must be a path to the
    // program.
    for (const std::string& word : settings_.Command) argv.push_back(const_cast<char*>(word.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int failed = posix_spawn(&pid, argv[0], &actions, &attributes, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    ::close(toChild[0]);
    ::close(fromChild[1]);
    if (failed != 0) {
        ::close(toChild[1]);
        ::close(fromChild[0]);
        std::fprintf(stderr, "sidestrike-server: cannot start a verifier: %s\n", std::strerror(failed));
        return false;
    }
    worker.Pid = pid;
    worker.ToChild = toChild[1];
    worker.FromChild = fromChild[0];
    worker.Pending.clear();
    return true;
}

// Does nothing for an empty slot. Waiting for the killed child keeps it from staying behind as a
// zombie, and Pid 0 tells Verify to start another.
void WorkerPoolVerifier::Kill(Worker& worker) const {
    if (worker.Pid == 0) return;
    ::kill(worker.Pid, SIGKILL);
    int status = 0;
    while (::waitpid(worker.Pid, &status, 0) < 0 && errno == EINTR) {
    }
    ::close(worker.ToChild);
    ::close(worker.FromChild);
    worker.Pid = 0;
    worker.ToChild = worker.FromChild = -1;
}

RunVerdict WorkerPoolVerifier::Ask(Worker& worker, std::string_view runBytes) const {
    const auto deadline = std::chrono::steady_clock::now() + settings_.Limit;
    const std::string header = std::to_string(runBytes.size()) + "\n";
    if (!WriteAll(worker.ToChild, header.data(), header.size()) ||
        !WriteAll(worker.ToChild, runBytes.data(), runBytes.size())) {
        // The child may have received part of the run, so the stream cannot be used for another
        // one.
        Kill(worker);
        return Refused("the run could not be handed to a verifier");
    }
    std::string& got = worker.Pending;
    while (got.find('\n') == std::string::npos) {
        // Each pass waits just for what remains: with a Limit of 20000 ms and 15000 gone, poll
        // gets 5000. Under one millisecond rounds down to 0 and counts as time up.
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            Kill(worker);
            return Refused("the run did not play back within " + std::to_string(settings_.Limit.count() / 1000) + " s");
        }
        pollfd wait{worker.FromChild, POLLIN, 0};
        const int ready = ::poll(&wait, 1, static_cast<int>(left.count()));
        if (ready < 0 && errno == EINTR) continue;
        if (ready == 0) continue;
        char piece[4096];
        const ssize_t n = ready > 0 ? ::read(worker.FromChild, piece, sizeof piece) : -1;
        if (n < 0 && errno == EINTR) continue;
        // End of file means the child closed its output, normally by dying; poll and read errors
        // take the same path.
        if (n <= 0) {
            Kill(worker);
            return Refused("the run stopped the game that played it back");
        }
        got.append(piece, static_cast<size_t>(n));
    }
    const size_t eol = got.find('\n');
    const std::string line = got.substr(0, eol);
    got.erase(0, eol + 1);
    std::optional<RunVerdict> verdict = VerdictFromLine(line);
    // After an unreadable line, later answers might not match their runs, so the process is
    // replaced.
    if (!verdict) {
        Kill(worker);
        return Refused("the verifier gave no verdict");
    }
    return *verdict;
}

RunVerdict WorkerPoolVerifier::Verify(std::string_view runBytes) const {
    Worker* mine = nullptr;
    {
        std::unique_lock<std::mutex> lock(mutex_);
        free_.wait(lock, [&] {
            for (Worker& worker : workers_)
                if (!worker.Busy) return true;
            return false;
        });
        for (Worker& worker : workers_)
            if (!worker.Busy) {
                mine = &worker;
                break;
            }
        mine->Busy = true;
        // If the start fails, Pid stays 0: this run is refused below, and the slot's next run
        // tries again.
        if (mine->Pid == 0 && Spawn(*mine)) ++started_;
    }
    RunVerdict verdict;
    if (mine->Pid == 0) {
        verdict.Refusal = RunRefusal::Unavailable;
        verdict.Reason = "no verifier could be started";
    } else {
        verdict = Ask(*mine, runBytes);
    }
    {
        std::lock_guard<std::mutex> lock(mutex_);
        mine->Busy = false;
    }
    free_.notify_one();
    return verdict;
}
