// The score server: ranks only what a run's replay proves.
#include <unistd.h>

#include <climits>
#include <cstring>
#include <memory>
#include <string>

#include "server/replay_verifier.h"
#include "server/score_server.h"
#include "server/verify_worker.h"
#include "server/worker_pool_verifier.h"

namespace {

// This very program, to start its verifier processes from.
std::string ThisProgram(const char* argv0) {
    char path[PATH_MAX];
    const ssize_t n = ::readlink("/proc/self/exe", path, sizeof path - 1);
    if (n <= 0) return argv0;
    path[n] = '\0';
    return path;
}

}  // namespace

int main(int argc, char** argv) {
    // A verifier process: plays the runs its server hands it, one at a time.
    if (argc == 2 && std::strcmp(argv[1], "--verify-worker") == 0) return RunVerifyWorker(ReplayVerifier());
    const std::string program = ThisProgram(argv[0]);
    return RunScoreServer(std::vector<std::string>(argv + 1, argv + argc),
                          [&program](const ServerOptions& options) -> std::unique_ptr<RunVerifier> {
                              WorkerPoolVerifier::Settings settings;
                              settings.Command = {program, "--verify-worker"};
                              settings.Workers = options.Verifiers;
                              settings.Limit =
                                  std::chrono::milliseconds(static_cast<int64_t>(options.VerifySeconds * 1000));
                              return std::make_unique<WorkerPoolVerifier>(settings);
                          });
}
