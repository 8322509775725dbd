// The score server with the scripted test double for a verifier: for the server's tests only,
// never installed or started by ./play.
#include "scripted_run_verifier.h"
#include "server/score_server.h"

int main(int argc, char** argv) {
    ScriptedRunVerifier verifier;
    return RunScoreServer(std::vector<std::string>(argv + 1, argv + argc), verifier);
}
