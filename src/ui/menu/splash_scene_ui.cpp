/*
 * Holds the player on the start scene until tap-to-play may be offered. Awake hides the tap
 * controls, and Start listens for both sign-in outcomes and starts a timer if sign-in is not
 * already complete. Each path ends in ChangeUiForScene, where offered_ lets only the first one
 * act; the button's click then loads the menu.
 */
#include "ui/menu/splash_scene_ui.h"

#include "platform/app/scene_manager.h"
#include "platform/base/log.h"
#include "platform/object/game_object.h"
#include "platform/services/analytics.h"
#include "platform/services/mobile_services.h"
#include "platform/time/tweens.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

void SplashSceneUI::Awake() {
    // The reported status is ignored: collection is switched on whatever the dependency check
    // answers.
    Analytics::CheckAndFixDependencies([](DependencyStatus) { Analytics::SetAnalyticsCollectionEnabled(true); });
    if (bg && !bgSprites.empty()) bg->sprite = bgSprites.front();
    if (tapToPlayButton) {
        tapToPlayButton->onClick.Subscribe(this, &SplashSceneUI::ChangeScene);
        tapToPlayButton->gameObject()->SetActive(false);
    }
    if (tapToPlayText) tapToPlayText->gameObject()->SetActive(false);
}

void SplashSceneUI::Start() {
    MobileServices& kit = Mobile::Get();
    kit.OnLoginSucceeded.Subscribe(this, &SplashSceneUI::ChangeUiForScene);
    kit.OnLoginFailed.Subscribe(this, &SplashSceneUI::ChangeUiForScene);
    subscribed_ = true;
    // A sign-in that ended before this scene listened still counts.
    if (kit.isGameServicesInitialized())
        ChangeUiForScene();
    else
        StartRoutine(WaitForSignIn());
}

void SplashSceneUI::OnDestroy() {
    // Start may not have run before the object goes, and then there is nothing to take back.
    if (!subscribed_) return;
    MobileServices& kit = Mobile::Get();
    kit.OnLoginSucceeded.Unsubscribe(this, &SplashSceneUI::ChangeUiForScene);
    kit.OnLoginFailed.Unsubscribe(this, &SplashSceneUI::ChangeUiForScene);
}

Routine SplashSceneUI::WaitForSignIn() {
    co_await RealSeconds(signInPatience);
    // The wait is not cancelled when sign-in ends, so it checks here and leaves without logging a
    // missing outcome.
    if (offered_) co_return;
    Log::Info("No sign-in outcome yet: tap to play is offered anyway");
    ChangeUiForScene();
}

void SplashSceneUI::ChangeUiForScene() {
    if (offered_) return;  // both outcomes and the patience timer lead here; one is enough
    offered_ = true;
    if (loadingText) loadingText->gameObject()->SetActive(false);
    if (tapToPlayButton) tapToPlayButton->gameObject()->SetActive(true);
    if (tapToPlayText) {
        tapToPlayText->gameObject()->SetActive(true);
        // The text swings to scale 1.1 and back, half a second each way, without end. Running this
        // twice would put two such tweens on one transform.
        DOScale(tapToPlayText->transform(), 1.1f, 0.5f).SetLoops(-1, LoopType::Yoyo).SetLink(tapToPlayText.get());
    }
}

void SplashSceneUI::ChangeScene() {
    Log::Info("ChangeScene");
    SceneManager::LoadScene("MainMenu");
}
