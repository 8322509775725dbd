/*
 * Sends scores down one of two routes, chosen by ReportsToServer: the score client or the mobile
 * kit's leaderboards. Awake settles which instance lives, Start subscribes DataSave to both login
 * results, and OnDestroy undoes that. The four submit methods share Report. DataSave either asks
 * the client to send its queue or reports the stored totals to the kit.
 */
#include "services/service_plug.h"

#include "core/game_info.h"
#include "core/store_keys.h"
#include "platform/app/pref_store.h"
#include "platform/app/resources.h"
#include "platform/object/game_object.h"
#include "platform/services/mobile_services.h"
#include "services/score_board_panel.h"
#include "services/score_client.h"
#include "services/score_server_setting.h"

void ServicePlug::Awake() {
    if (Instance && Instance.get() != this) {
        Destroy(gameObject());
    } else {
        Instance = this;
        DontDestroyOnLoad(gameObject());
    }
    if (!Mobile::Get().isRuntimeInitialized()) Mobile::Get().InitializeRuntime();
}

void ServicePlug::Start() {
    // Only the surviving instance subscribes; a second subscriber would run DataSave twice for
    // each login.
    if (Instance.get() != this) return;
    MobileServices& kit = Mobile::Get();
    // Subscribed before InitializeGameServices starts the sign-in, so its result finds a listener.
    // Both outcomes may share DataSave because it checks for itself whether the services are up.
    kit.OnLoginSucceeded.Subscribe(this, &ServicePlug::DataSave);
    kit.OnLoginFailed.Subscribe(this, &ServicePlug::DataSave);
    subscribed_ = true;
    if (ReportsToServer()) ScoreClient::Get().Start(ScoreServerSetting::Service());
    if (!kit.isGameServicesInitialized()) kit.InitializeGameServices();
}

bool ServicePlug::ReportsToServer() { return !ScoreServerSetting::Service().empty(); }

void ServicePlug::SubmitRun(RunSubmission run) {
    if (!ReportsToServer()) return;
    // Start is repeated before the hand-over, so this path does not rely on the behaviour's own
    // Start having run. ScoreClient must therefore accept repeated calls.
    ScoreClient::Get().Start(ScoreServerSetting::Service());
    ScoreClient::Get().Submit(std::move(run));
}

void ServicePlug::OnDestroy() {
    // Set only in Start, so a copy that did not subscribe has nothing to undo.
    if (subscribed_) {
        Mobile::Get().OnLoginSucceeded.Unsubscribe(this, &ServicePlug::DataSave);
        Mobile::Get().OnLoginFailed.Unsubscribe(this, &ServicePlug::DataSave);
    }
    // A copy being destroyed must not clear the pointer to the first instance.
    if (Instance.get() == this) Instance = nullptr;
}

void ServicePlug::Initialise() {
    MobileServices& kit = Mobile::Get();
    if (!kit.isRuntimeInitialized()) kit.InitializeRuntime();
    if (!kit.isGameServicesInitialized()) kit.InitializeGameServices();
}

void ServicePlug::Report(int score, const char* leaderboard) {
    if (ReportsToServer()) {
        // The server ranks only runs it can play back; a bare number carries none.
        ScoreClient::Get().Start(ScoreServerSetting::Service());
        // The score itself is not passed on: the submission holds an empty run, a default claim
        // and the board's name.
        ScoreClient::Get().Submit(RunSubmission{"", RunClaim{}, leaderboard});
        return;
    }
    Initialise();
    // Asked again after Initialise. If the services are still not up, this score is not kept here;
    // a later DataSave reports the stored totals.
    if (Mobile::Get().isGameServicesInitialized()) Mobile::Get().ReportScore(score, leaderboard);
}

void ServicePlug::submitbestscore(int score) { Report(score, LEADERBOARD_TOTAL_ENEMIES); }
void ServicePlug::submitbestdistance(int score) { Report(score, LEADERBOARD_BEST_WAVES_ENDLESS); }
void ServicePlug::submittotalcoin(int score) { Report(score, LEADERBOARD_TOTAL_COINS); }
// Despite both names, this feeds the board whose id speaks of win times, the one DataSave fills
// from WinCount.
void ServicePlug::submitmissionlv(int score) { Report(score, LEADERBOARD_DOUBLE_COINS); }

void ServicePlug::DataSave() {
    if (ReportsToServer()) {
        ScoreClient::Get().SendQueued();
        return;
    }
    MobileServices& kit = Mobile::Get();
    if (!kit.isGameServicesInitialized()) return;
    kit.ReportScore(PrefStore::GetInt(StoreKeys::KillEnemies), LEADERBOARD_TOTAL_ENEMIES);
    kit.ReportScore(PrefStore::GetInt(StoreKeys::WaveEndless), LEADERBOARD_BEST_WAVES_ENDLESS);
    kit.ReportScore(GameInfo::COIN.Value(), LEADERBOARD_TOTAL_COINS);
    kit.ReportScore(PrefStore::GetInt(StoreKeys::WinCount), LEADERBOARD_DOUBLE_COINS);
}

void ServicePlug::ShowLeaderBoardSocial() {
    if (ReportsToServer()) {
        ScoreClient::Get().Start(ScoreServerSetting::Service());
        // Without the template no panel opens, yet the queued runs are still sent.
        if (const Template* panel = Resources::LoadTemplate(ScoreBoardPanel::TemplatePath)) Instantiate(*panel);
        ScoreClient::Get().SendQueued();
        return;
    }
    Initialise();
    if (!Mobile::Get().isGameServicesInitialized()) return;
    Mobile::Get().ShowLeaderboardUI();
    DataSave();
}
