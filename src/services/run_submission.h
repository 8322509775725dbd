#pragma once
#include <cstdint>
#include <string>

// What a finished run says it earned on the four boards; the server credits only what the run's
// replay proves, so this is what the game expects, never what it is given.
struct RunClaim {
    int64_t kills = 0;
    int64_t bestWave = 0;
    int64_t coinsEarned = 0;
    int64_t wins = 0;
};

// A recorded run handed to the score server by the result moment that ended it: the replay file's
// bytes, what it claims, and which moment it came from ("win", "lose", "endless").
struct RunSubmission {
    std::string run;  // the recorded run's bytes, sent as they are; empty: nothing to send
    RunClaim claim;
    std::string moment;
};
