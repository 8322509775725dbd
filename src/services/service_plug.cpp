#include "services/service_plug.h"

#include "core/game_info.h"
#include "core/store_keys.h"
#include "platform/app/pref_store.h"
#include "platform/object/game_object.h"
#include "platform/services/mobile_services.h"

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
    if (Instance.get() != this) return;
    MobileServices& kit = Mobile::Get();
    kit.OnLoginSucceeded.Subscribe(this, &ServicePlug::DataSave);
    kit.OnLoginFailed.Subscribe(this, &ServicePlug::DataSave);
    subscribed_ = true;
    if (!kit.isGameServicesInitialized()) kit.InitializeGameServices();
}

void ServicePlug::OnDestroy() {
    if (subscribed_) {
        Mobile::Get().OnLoginSucceeded.Unsubscribe(this, &ServicePlug::DataSave);
        Mobile::Get().OnLoginFailed.Unsubscribe(this, &ServicePlug::DataSave);
    }
    if (Instance.get() == this) Instance = nullptr;
}

void ServicePlug::Initialise() {
    MobileServices& kit = Mobile::Get();
    if (!kit.isRuntimeInitialized()) kit.InitializeRuntime();
    if (!kit.isGameServicesInitialized()) kit.InitializeGameServices();
}

void ServicePlug::Report(int score, const char* leaderboard) {
    Initialise();
    if (Mobile::Get().isGameServicesInitialized()) Mobile::Get().ReportScore(score, leaderboard);
}

void ServicePlug::submitbestscore(int score) { Report(score, LEADERBOARD_TOTAL_ENEMIES); }
void ServicePlug::submitbestdistance(int score) { Report(score, LEADERBOARD_BEST_WAVES_ENDLESS); }
void ServicePlug::submittotalcoin(int score) { Report(score, LEADERBOARD_TOTAL_COINS); }
void ServicePlug::submitmissionlv(int score) { Report(score, LEADERBOARD_DOUBLE_COINS); }

void ServicePlug::DataSave() {
    MobileServices& kit = Mobile::Get();
    if (!kit.isGameServicesInitialized()) return;
    kit.ReportScore(PrefStore::GetInt(StoreKeys::KillEnemies), LEADERBOARD_TOTAL_ENEMIES);
    kit.ReportScore(PrefStore::GetInt(StoreKeys::WaveEndless), LEADERBOARD_BEST_WAVES_ENDLESS);
    kit.ReportScore(GameInfo::COIN.Value(), LEADERBOARD_TOTAL_COINS);
    kit.ReportScore(PrefStore::GetInt(StoreKeys::WinCount), LEADERBOARD_DOUBLE_COINS);
}

void ServicePlug::ShowLeaderBoardSocial() {
    Initialise();
    if (!Mobile::Get().isGameServicesInitialized()) return;
    Mobile::Get().ShowLeaderboardUI();
    DataSave();
}
