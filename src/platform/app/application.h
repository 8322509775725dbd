#pragma once
#include <functional>
#include <string>

#include "platform/object/event.h"

// The running program as the game sees it: quitting, going to the background and coming back.
// The back end reports focus changes; the game listens through the events.
class Application {
public:
    static void Quit();  // ends the loop after the current frame
    static bool isQuitting() { return quitRequested_; }
    // In the background or covered: the game is out of the person's sight.
    static bool isPaused() { return paused_ || covered_; }
    static bool isCovered() { return covered_; }
    static std::string platform();  // "Linux", "Android", "iOS", "WebGL"
    static const char* version();
    static const char* identifier();  // the application's store identifier ("com.sidestrike.game")

    static Event<bool> OnApplicationPause;  // true when going to the background
    static Event<> OnApplicationQuit;       // once, before the store's last save

    // Back end.
    static void SetPaused(bool paused);  // saves a dirty store on the way to the background
    // Sees every change SetPaused makes (a replay records the back end's focus changes). One at a time.
    static void SetPauseObserver(std::function<void(bool)> observer);
    // A full-screen ad (the advertising service) covers the game, as a phone puts the game under
    // it: the game's clocks stand still (Time::SetHeld), taps and keys reach nothing of the game,
    // and the game counts as in the background until it is uncovered.
    static void SetCovered(bool covered);
    static void NotifyQuit();
    static void Reset();

private:
    static inline bool quitRequested_ = false;
    static void PauseChanged(bool wasPaused);

    static inline bool paused_ = false;   // the back end's background
    static inline bool covered_ = false;  // under a full-screen ad
    static inline bool quitNotified_ = false;
};
