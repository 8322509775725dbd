#pragma once
#include <optional>

#include "platform/base/math.h"
#include "platform/object/behaviour.h"
#include "platform/object/game_object.h"
#include "platform/object/object.h"
#include "platform/time/routine.h"
#include "ui/dialogs/reward_lines.h"

class Button;
class ParticleSystem;
class Text;

// The result panel of a lost adventure level: pays exactly the coins earned before the defeat,
// offers to double them (once, and only when there are any) or to revive (the level continues from the interrupted
// wave) for a rewarded video, advances the shared interstitial counter, and leads to a replay, the shop, the
// leaderboard or the main menu. It ends only with a scene load.
class LoseDialog : public Behaviour {
public:
    static constexpr int InterstitialEvery = 3;  // "CountForAds" at which the interstitial comes

    void Show(int Coin);
    void DoubleCoinsCallBack();
    void RevivePlayerCallBack();
    void OnRefreshButtonClicked();
    void X2CoinClicked();
    void RevivePlayer();
    void OnShopClick();
    void RankingClick();
    void PlayParticle();

    Ref<Button> refreshButton;
    Ref<Button> moreCoinButton;
    Ref<Button> homeButton;  // its action is bound by the scene
    Ref<Button> shopButton;
    Ref<Button> reviveButton;
    Ref<Text> coinText;
    Ref<Button> rankingBtn;
    int coin = 0;  // the coins handed to Show
    Ref<GameObject> MainPanel;
    Ref<GameObject> MailPanel1;
    Ref<GameObject> LastObj;
    Ref<GameObject> DoubleObj;
    Ref<Text> DoubleCoinTxt;
    Ref<Text> lastCoinTxt;
    Ref<ParticleSystem> particleSystem;

protected:
    void Awake() override;
    void OnEnable() override;

private:
    Routine ShowAds();
    RewardLines Lines() const;
    void CentreReviveWhenAlone();

    bool doublePaid_ = false;            // the doubling has paid; it pays once per opening
    std::optional<Vector2> reviveHome_;  // the revive's place beside the doubling, as built
};
