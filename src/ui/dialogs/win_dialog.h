#pragma once
#include <vector>

#include "platform/object/behaviour.h"
#include "platform/object/game_object.h"
#include "platform/object/object.h"
#include "platform/time/routine.h"
#include "services/reward_type.h"
#include "ui/dialogs/reward_lines.h"

class Button;
class ParticleSystem;
class Text;

// The result panel of a won adventure level: pays the reward (the battle's coins plus 500, doubled
// while banner ads are on) through the count-up, rates the level with stars and records the rating,
// offers to double the reward for a rewarded video (once, and only a reward above 0), advances the shared interstitial
// counter and leads on to the next level, the shop or the leaderboard. Every way out loads another scene.
class WinDialog : public Behaviour {
public:
    static constexpr int WinBonus = 500;
    static constexpr int InterstitialEvery = 2;  // "CountForAds" at which the interstitial comes

    void Show(int coin);
    void SetStars();
    void DoubleCoinsCallBack();
    void AdsManager_OnRewarded(Qarvel::ADS::RewardType obj);
    void OnNextButtonClicked();
    void OnX2CoinButtonClicked();
    void OnShopClick();
    void RankingClick();

    Ref<Button> nextButton;
    Ref<Button> x2CoinButton;
    Ref<Button> shopButton;
    Ref<Button> rankingBtn;
    Ref<Text> coinText;
    Ref<GameObject> MainPanel;
    Ref<GameObject> MainPanel1;
    Ref<GameObject> Par1;
    Ref<GameObject> Par2;
    Ref<GameObject> Par3;
    int coin = 0;     // the battle reward handed to Show
    int coinWin = 0;  // the reward credited
    Ref<GameObject> LastObj;
    Ref<GameObject> DoubleObj;
    Ref<Text> DoubleCoinTxt;
    Ref<Text> lastCoinTxt;
    Ref<ParticleSystem> shopBtnParticleEffect;
    std::vector<Ref<GameObject>> stars;  // first to last

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Routine ShowAds();
    Routine ShowPar();
    RewardLines Lines() const;

    bool doublePaid_ = false;  // the x2 has paid; it pays once per opening
};
