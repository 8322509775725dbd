#pragma once
#include <string>
#include <vector>

#include "platform/object/behaviour.h"
#include "platform/object/object.h"
#include "platform/time/routine.h"

class Button;
class Image;
class Text;

// The start scene: starts the analytics service, waits for the leaderboard sign-in to end either
// way, then offers tap-to-play into "MainMenu". A services kit that never answers cannot keep the
// player out: after `signInPatience` seconds tap-to-play is offered anyway.
class SplashSceneUI : public Behaviour {
public:
    // Sign-in outcome (either): swap the loading text for the pulsing tap-to-play.
    void ChangeUiForScene();
    // Bound to tapToPlayButton.
    void ChangeScene();

    Ref<Text> loadingText;
    Ref<Text> tapToPlayText;
    Ref<Button> tapToPlayButton;
    Ref<Image> bg;
    std::vector<std::string> bgSprites;  // background choices; the first one is used
    float signInPatience = 5;            // real seconds without a sign-in outcome before tap-to-play shows

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    Routine WaitForSignIn();
    bool subscribed_ = false;
    bool offered_ = false;  // tap-to-play is up
};
