// The score server: ranks only what a run's replay proves.
#include "server/score_server.h"
#include "server/unavailable_verifier.h"

int main(int argc, char** argv) {
    // Runs are refused until the game's replay player is wired in as the verifier.
    UnavailableVerifier verifier;
    return RunScoreServer(std::vector<std::string>(argv + 1, argv + argc), verifier);
}
