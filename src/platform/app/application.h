#pragma once
#include <string>

#include "platform/object/event.h"

// The running program as the game sees it: quitting, going to the background and coming back.
// The back end reports focus changes; the game listens through the events.
class Application {
public:
    static void Quit();  // ends the loop after the current frame
    static bool isQuitting() { return quitRequested_; }
    static bool isPaused() { return paused_; }
    static std::string platform();  // "Linux", "Android", "iOS", "WebGL"
    static const char* version();
    static const char* identifier();  // the application's store identifier ("com.sidestrike.game")

    static Event<bool> OnApplicationPause;  // true when going to the background
    static Event<> OnApplicationQuit;       // once, before the store's last save

    // Back end.
    static void SetPaused(bool paused);  // saves a dirty store on the way to the background
    static void NotifyQuit();
    static void Reset();

private:
    static inline bool quitRequested_ = false;
    static inline bool paused_ = false;
    static inline bool quitNotified_ = false;
};
