#pragma once
#include "platform/object/behaviour.h"
#include "platform/object/object.h"
#include "services/run_submission.h"

// The leaderboards of the mobile services kit: initialises the kit and signs the player in at start,
// reports four lifetime values as scores and opens the kit's leaderboard screen for the ranking
// buttons. Long-lived: the first instance survives scene loads and later copies remove themselves.
// With a score server named (--scores, or the build's setting) the boards are the server's: runs
// handed to SubmitRun are queued and sent at the moments the kit's reports went, and the ranking
// buttons open the server's panel instead of the kit's screen.
class ServicePlug : public Behaviour {
public:
    static inline Ref<ServicePlug> Instance;

    static constexpr const char* LEADERBOARD_TOTAL_ENEMIES = "leaderboard_total_enemies_destroyed";
    static constexpr const char* LEADERBOARD_BEST_WAVES_ENDLESS = "leaderboard_best_wave_on_endless";
    static constexpr const char* LEADERBOARD_TOTAL_COINS = "leaderboard_total_coins";
    static constexpr const char* LEADERBOARD_DOUBLE_COINS = "leaderboard_total_win_times";

    // Initialises the kit's runtime, then its game services (which starts the sign-in), each if needed.
    static void Initialise();

    // Each reports one score once the game services are up; the kit's answer is not read.
    void submitbestscore(int score);
    void submitbestdistance(int score);
    void submittotalcoin(int score);
    void submitmissionlv(int score);
    // All four scores from their stored values, when the game services are up.
    void DataSave();
    // The leaderboard screen and then all four scores, when the game services are up.
    void ShowLeaderBoardSocial();
    void ShowLeaderBoard() { ShowLeaderBoardSocial(); }
    // A result moment hands over the run that earned its scores; without a server it goes nowhere.
    void SubmitRun(RunSubmission run);
    // Whether a score server keeps the boards (else the kit's local stand-in does).
    static bool ReportsToServer();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    static void Report(int score, const char* leaderboard);
    bool subscribed_ = false;
};
