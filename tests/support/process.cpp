/*
 * Runs other programs for the tests with fork and exec. Launch prepares the argument and
 * environment arrays in the parent, and the child only rearranges descriptors before it executes.
 * ChildProcess keeps a program running in the background and collects its exit status once, while
 * RunAndRead and RunProgram block until theirs ends. VirtualDisplay builds on ChildProcess, using
 * a pipe on descriptor 3 to learn the display number.
 */
#include "support/process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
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

VirtualDisplay::VirtualDisplay(const std::string& log) {
    int fds[2];
    if (pipe(fds) != 0) return;
    // The server gets the pipe's write end as descriptor 3, matching its -displayfd argument.
    server_ = std::make_unique<ChildProcess>(
        std::vector<std::string>{"Xvfb", "-displayfd", "3", "-screen", "0", "1600x900x24", "-nolisten", "tcp"},
        std::vector<std::string>{}, log, fds[1]);
    // With our copy closed, a server that dies early ends the read below instead of leaving it
    // blocked.
    close(fds[1]);
    std::string number;
    char c;
    while (read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    close(fds[0]);
    // A reply of "99" and a newline becomes ":99"; with no reply the name stays empty.
    if (!number.empty()) name_ = ":" + number;
}

VirtualDisplay::~VirtualDisplay() {
    if (server_) server_->Stop(5);
}
