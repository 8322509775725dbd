#pragma once
#include "platform/object/behaviour.h"
#include "platform/object/game_object.h"
#include "platform/object/object.h"
#include "services/reward_type.h"
#include "ui/dialogs/reward_lines.h"

class Button;
class Text;

// The result panel of an endless run: pays 31 coins for every wave reached the moment it opens,
// offers to double that payment (once, and only a payment above 0) or to revive (the run goes on with the next wave)
// for a rewarded video, and leads to a new run from wave 1, the shop, the main menu or the leaderboard. Every way out
// loads another scene.
class EndlessDialog : public Behaviour {
public:
    static constexpr int CoinsPerWave = 31;

    // Opens the dialog and pays; a second call pays again (the run controllers call it once).
    void Show();
    void DoubleCoinsCallBack();
    void RevivePlayerCallBack();
    void AdsManager_OnRewarded(Qarvel::ADS::RewardType obj);

    void OnShopButtonClicked();
    void OnReplayButtonClicked();
    void OnX2ButtonClicked();
    void OnHomeButtonClicked();
    void RevivePlayer();
    void RankingClick();

    // Where the home button leads: the main menu, loaded at once.
    static void GoMainMenu();
    // Where a revived run goes on: the endless scene again, its wave counter kept.
    static void ContinueRun();

    Ref<Button> shopButton;
    Ref<Button> replayButton;
    Ref<Button> x2Button;
    Ref<Button> homeButton;
    Ref<Button> rankingBtn;
    Ref<Button> reviveButton;
    Ref<Text> coinText;
    int Coin = 0;  // the payment, for the reward handler
    Ref<GameObject> MainPanel;
    Ref<GameObject> MainPanel1;
    Ref<GameObject> MainPanel2;
    Ref<GameObject> LastObj;    // the single-payment line
    Ref<GameObject> DoubleObj;  // the doubled-payment line
    Ref<Text> DoubleCoinTxt;
    Ref<Text> lastCoinTxt;
    int AllCoin = 0;  // CoinsPerWave x the wave reached

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    RewardLines Lines() const;

    bool doublePaid_ = false;  // the doubling has paid; it pays once per opening
};
