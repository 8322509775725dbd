#pragma once
#include <memory>
#include <string>
#include <vector>

// A child program started by a test, ended by its own id when the test is done.
class ChildProcess {
public:
    // Starts `argv` with extra environment entries ("NAME=value"); stdout/stderr go to `logFile`.
    // `passFd`, when given, is handed to the program as its descriptor 3.
    ChildProcess(const std::vector<std::string>& argv, const std::vector<std::string>& env, const std::string& logFile,
                 int passFd = -1);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    int pid() const { return pid_; }
    bool running();
    // Sends SIGTERM and waits up to `seconds`, then SIGKILL. Returns the exit status (-1 if killed).
    int Stop(double seconds = 10);
    // Waits for the program to end by itself, up to `seconds`; -1 if it had to be killed.
    int Wait(double seconds);

private:
    int pid_ = -1;
    int status_ = -1;
    bool reaped_ = false;
};

// How one program run to its end went.
struct ProcessResult {
    int exitCode = -1;  // -1 when it did not exit by itself (a signal)
    std::string out, err;
};

// Runs `argv` (no shell: arguments are passed as they are) to its end, with standard input from
// `stdinFile` ("" = /dev/null), and returns its exit code and what it printed.
ProcessResult RunProgram(const std::vector<std::string>& argv, const std::string& stdinFile = "");

// Runs a command to its end and returns its standard output ("" when it fails).
std::string RunAndRead(const std::vector<std::string>& argv, const std::vector<std::string>& env = {});
bool OnPath(const std::string& program);
std::string ReadFile(const std::string& path);

// An X server of our own on a display number no other server holds (no lock file, no socket), ready
// for clients when made: it has reported its number on descriptor 3 and accepts a connection. A
// number taken by someone else in between is given up for the next, a few times.
class VirtualDisplay {
public:
    explicit VirtualDisplay(const std::string& log);
    ~VirtualDisplay();
    const std::string& name() const { return name_; }  // "" when the server did not start

private:
    std::unique_ptr<ChildProcess> server_;
    std::string name_;
};
