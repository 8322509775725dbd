#pragma once
#include "platform/object/behaviour.h"
#include "platform/object/object.h"

class Animator;
class Button;
class Text;

// The pause panel of the battle scenes: it stops game time and music while open, may show an
// interstitial once enough battles have been played, and offers resume, shop, leaderboard and the
// main menu. Every way out puts the time scale back to 1.
class PauseDialog : public Behaviour {
public:
    static constexpr int InterstitialPlayTimes = 3;  // battles played before pausing shows an ad

    void Show();
    void OnResumeButtonClicked();
    void OnRankingClicked();
    void OnShopClick();
    void HomeClicked();  // bound to the home button by the scene

    Ref<Button> resumeButton;
    Ref<Button> RankingBtn;
    Ref<Button> ShopBtn;
    Ref<Text> levelText;
    Ref<Animator> LoadingAnimator;  // held for the scene

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
};
