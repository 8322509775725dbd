#include "support/process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <thread>

extern char** environ;

namespace {
// Everything the child needs is built before fork: after it, only exec-safe calls are made.
struct Launch {
    // These own the text that argp and envp point into, so neither may change once the pointers
    // are taken.
    std::vector<std::string> args, env;
    std::vector<char*> argp, envp;
    Launch(const std::vector<std::string>& argv, const std::vector<std::string>& extra) : args(argv) {
        for (char** e = environ; *e; ++e) {
            std::string entry = *e;
            bool replaced = false;
            // The comparison includes the '=', so an extra "HOME=/tmp" replaces "HOME=/root" but
            // leaves "HOMEPAGE=x" alone.
            for (const auto& x : extra)
                if (entry.compare(0, x.find('=') + 1, x, 0, x.find('=') + 1) == 0) replaced = true;
            if (!replaced) env.push_back(entry);
        }
        env.insert(env.end(), extra.begin(), extra.end());
        for (auto& s : args) argp.push_back(s.data());
        argp.push_back(nullptr);
        for (auto& s : env) envp.push_back(s.data());
        envp.push_back(nullptr);
    }
    [[noreturn]] void Exec() {
        execvpe(argp[0], argp.data(), envp.data());
        // Reached only if exec fails; 127 is the shell's code for a command not found. _exit skips
        // the exit handlers and stream buffers copied from the parent.
        _exit(127);
    }
};
}  // namespace

ChildProcess::ChildProcess(const std::vector<std::string>& argv, const std::vector<std::string>& env,
                           const std::string& logFile, int passFd) {
    Launch launch(argv, env);
    pid_ = fork();
    if (pid_ == 0) {
        int fd = open(logFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd >= 0) {
            dup2(fd, 1);
            dup2(fd, 2);
            close(fd);
        }
        // If passFd is already 3, dup2 would do nothing and the close would take away the
        // descriptor the program needs.
        if (passFd >= 0 && passFd != 3) {
            dup2(passFd, 3);
            close(passFd);
        }
        launch.Exec();
    }
}

ChildProcess::~ChildProcess() {
    if (pid_ > 0 && !reaped_) Stop(5);
}

bool ChildProcess::running() {
    if (pid_ <= 0 || reaped_) return false;
    int st = 0;
    // WNOHANG returns 0 while the child still runs. An exit status can be collected only once, so
    // it is stored, and reaped_ stops later calls from using a process id the system may have
    // given away.
    if (waitpid(pid_, &st, WNOHANG) == pid_) {
        reaped_ = true;
        status_ = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
        return false;
    }
    return true;
}

int ChildProcess::Wait(double seconds) {
    auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (running() && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    if (running()) {
        // SIGKILL cannot be caught, so the blocking wait that follows is short. A child that ended
        // in time skips this and keeps its own status.
        kill(pid_, SIGKILL);
        int st = 0;
        waitpid(pid_, &st, 0);
        reaped_ = true;
        status_ = -1;
    }
    return status_;
}

int ChildProcess::Stop(double seconds) {
    // A child that has already ended gets no signal, and Wait returns its stored status at once.
    if (running()) kill(pid_, SIGTERM);
    return Wait(seconds);
}

std::string RunAndRead(const std::vector<std::string>& argv, const std::vector<std::string>& env) {
    Launch launch(argv, env);
    int fds[2];
    if (pipe(fds) != 0) return "";
    pid_t pid = fork();
    if (pid == 0) {
        dup2(fds[1], 1);
        close(fds[0]);
        close(fds[1]);
        int null = open("/dev/null", O_WRONLY);
        if (null >= 0) dup2(null, 2);
        launch.Exec();
    }
    // The parent must drop its write end, or the read loop would never see the end of the output.
    close(fds[1]);
    std::string out;
    char buf[512];
    ssize_t n;
    while ((n = read(fds[0], buf, sizeof buf)) > 0) out.append(buf, static_cast<size_t>(n));
    close(fds[0]);
    // Waiting comes after reading, because a child that fills the pipe blocks until someone
    // empties it.
    int st = 0;
    waitpid(pid, &st, 0);
    return WIFEXITED(st) && WEXITSTATUS(st) == 0 ? out : "";
}

ProcessResult RunProgram(const std::vector<std::string>& argv, const std::string& stdinFile) {
    Launch launch(argv, {});
    ProcessResult r;
    // Files instead of pipes let the child write any amount to both streams while the parent
    // simply waits. mkstemp replaces the Xs with a unique ending.
    char outName[] = "/tmp/sidestrike-run-out-XXXXXX", errName[] = "/tmp/sidestrike-run-err-XXXXXX";
    int out = mkstemp(outName), err = mkstemp(errName);
    if (out < 0 || err < 0) return r;
    const std::string input = stdinFile.empty() ? "/dev/null" : stdinFile;
    pid_t pid = fork();
    if (pid == 0) {
        int in = open(input.c_str(), O_RDONLY);
        if (in >= 0) dup2(in, 0);
        dup2(out, 1);
        dup2(err, 2);
        launch.Exec();
    }
    close(out);
    close(err);
    int st = 0;
    if (pid > 0) waitpid(pid, &st, 0);
    r.exitCode = pid > 0 && WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    r.out = ReadFile(outName);
    r.err = ReadFile(errName);
    unlink(outName);
    unlink(errName);
    return r;
}

bool OnPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::stringstream dirs(path ? path : "");
    std::string dir;
    while (std::getline(dirs, dir, ':'))
        if (!dir.empty() && access((dir + "/" + program).c_str(), X_OK) == 0) return true;
    return false;
}

std::string ReadFile(const std::string& path) {
    std::ifstream f(path);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

namespace {
// True when no X server holds display `n` and none could be mid-way through taking it: no lock
// file, no socket file, and the abstract socket name is free (a server whose /tmp is not ours
// still holds that one).
bool DisplayLooksFree(int n) {
    const std::string lock = "/tmp/.X" + std::to_string(n) + "-lock";
    const std::string socketFile = "/tmp/.X11-unix/X" + std::to_string(n);
    if (access(lock.c_str(), F_OK) == 0 || access(socketFile.c_str(), F_OK) == 0) return false;
    int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    if (fd < 0) return false;
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // An abstract name: a leading NUL, then the socket file's path.
    std::memcpy(address.sun_path + 1, socketFile.data(), socketFile.size());
    const socklen_t length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + socketFile.size());
    const bool free = bind(fd, reinterpret_cast<sockaddr*>(&address), length) == 0;
    close(fd);
    return free;
}

// True once a client can connect to display `n`'s socket (the server accepts from then on).
bool AcceptsClients(int n) {
    const std::string socketFile = "/tmp/.X11-unix/X" + std::to_string(n);
    int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    if (fd < 0) return false;
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, socketFile.data(), socketFile.size());
    const bool ok = connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    close(fd);
    return ok;
}

// Reads the display number the server writes on `fd` once it is ready, up to `seconds`; "" when
// the server ends first or takes longer.
std::string ReadDisplayNumber(int fd, double seconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    std::string number;
    while (std::chrono::steady_clock::now() < end) {
        pollfd p{fd, POLLIN, 0};
        if (poll(&p, 1, 100) <= 0) continue;
        char c;
        if (read(fd, &c, 1) != 1) return "";  // the server ended without a display
        if (c == '\n') return number;
        number += c;
    }
    return "";
}
}  // namespace

VirtualDisplay::VirtualDisplay(const std::string& log) {
    // Numbers far above the ones people use, spread by process so parallel tests rarely meet; a
    // number another server takes between the check and the start makes ours fail, and the next
    // number is tried.
    int n = 100 + static_cast<int>(getpid() % 400);
    for (int attempt = 0; attempt < 8; ++attempt, ++n) {
        while (!DisplayLooksFree(n)) ++n;
        int fds[2];
        if (pipe(fds) != 0) return;
        auto server =
            std::make_unique<ChildProcess>(std::vector<std::string>{"Xvfb", ":" + std::to_string(n), "-displayfd", "3",
                                                                    "-screen", "0", "1600x900x24", "-nolisten", "tcp"},
                                           std::vector<std::string>{}, log, fds[1]);
        close(fds[1]);
        // Ready when it has written its number (it does so once it listens) and a client gets in;
        // a loaded machine may take long, a server that lost the number ends at once.
        const std::string number = ReadDisplayNumber(fds[0], 60);
        close(fds[0]);
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        bool ready = number == std::to_string(n);
        while (ready && !AcceptsClients(n)) {
            if (!server->running() || std::chrono::steady_clock::now() > end) ready = false;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        if (ready && server->running()) {
            server_ = std::move(server);
            name_ = ":" + number;
            return;
        }
        server->Stop(5);
    }
}
VirtualDisplay::~VirtualDisplay() {
    if (server_) server_->Stop(5);
}
