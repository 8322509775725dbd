#pragma once
#include <optional>
#include <string>

#include "platform/object/behaviour.h"
#include "platform/object/game_object.h"
#include "platform/object/object.h"
#include "platform/time/routine.h"

class Animator;
class Button;
class Text;

// The main menu of scene "MainMenu": adventure, endless, shop, share, rate, more games and the ads
// settings; the first run straight into level 1 with the tutorial hand; the endless mode's lock on
// the device clock; the status panel fitted to the screen's shape; the shop button that rocks while
// a weapon is affordable; and the back key's quit question.
class MainMenuUI : public Behaviour {
public:
    static inline Ref<MainMenuUI> Instance;

    // Buttons (wired at creation).
    void EndLessClicked();
    void DiMapClicked();
    void ShopButtonClicked();
    void ShareButtonClicked();
    void RateButtonClicked();
    void MoreApps();
    void AdSettingsVisible();
    // The back key: closes an open panel, otherwise asks whether to quit.
    void OnBackKey();
    void QuitYesClicked();
    void QuitNoClicked();

    // The scene loads the curtain starts; they need no menu, so any curtain may call them.
    static void AdventureLoading();
    static void EndlessLoading();
    static void UpgradeLoading();

    void CheckScreenToFix();
    void AnimateTutorialHand();

    // The status panel's scale for a screen of that size, by its width-to-height ratio.
    static float StatusPanelScale(int width, int height);
    // Seconds from 1 January 2020 00:00 to now on the device's local clock.
    static double SecondsSince2020();
    // "dd:hh:mm:ss" of a number of whole seconds.
    static std::string RemainingText(long long seconds);

    Ref<Button> endlessButton;
    Ref<Button> arenaButton;
    Ref<Button> shopButton;
    Ref<Button> shareButton;
    Ref<Button> rateButton;
    Ref<Button> moreApps;
    Ref<Button> removeAds;
    Ref<Animator> LoadingAnimator;  // the curtain; trigger "On"
    Ref<GameObject> LoadingCanvas;  // shown on entry, hidden 1 s after start
    Ref<GameObject> AdSettingsDialog;
    Ref<GameObject> QuitDialog;  // the back key's "quit the game?" question
    bool isLoadingScence = false;
    bool IsTest = false;  // developer switch: rich, far on, developer widgets shown
    Ref<GameObject> testGo;
    Ref<GameObject> StatusPanel;
    Ref<GameObject> TutorialHand;
    Ref<Text> LockTime;
    Ref<GameObject> LockIcon;
    Ref<GameObject> UnlockIcon;
    bool LockTimePassed = false;
    int maxTime = 432000;  // seconds the endless mode stays locked after the first run (5 days)

    // Settings.
    std::string storeHost = "https://play.google.com";  // the store whose app page the share names
    std::string developerPage = "https://play.google.com/store/apps/developer?id=Sidestrike";

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    Routine MenuStart();  // time back to normal, menu music, the entry cover away after 1 s
    Routine TutorialHandLoop();
    Routine ShareRoutine();
    void StartLoad(bool& flag, bool interstitial);
    void CheckEndlessLock();

    bool lockDecided_ = false;  // the first lock state has been logged
};
