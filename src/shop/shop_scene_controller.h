#pragma once
#include "platform/object/behaviour.h"
#include "platform/object/object.h"

class Animator;
class Button;
class BuyYesNoDialog;

// The "Shop" scene's hub: the confirmation panel every card uses, the back button to the main
// menu, and the 1000 coins a watched video pays.
class ShopSceneController : public Behaviour {
public:
    static inline Ref<ShopSceneController> Instance;
    static constexpr int VideoReward = 1000;  // coins for a rewarded video watched to the end

    void OnBackButtonClicked();
    // Back to the main menu: through the loading curtain when the scene has one (the curtain's
    // event loads "MainMenu" on isLoadingHomeShop), otherwise straight away.
    void GoBack();
    // Bound to the free-coins button in the scene: asks for a rewarded video.
    void Reward1000Coins();
    // Called by the ads layer when that video was watched to the end.
    void Rewarded1000CoinsCallBack();

    Ref<BuyYesNoDialog> buyYesNoDialog;
    Ref<Animator> LoadingAnimator;  // the loading curtain; none until the scene has one
    Ref<Button> backButton;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
};
