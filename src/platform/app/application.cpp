/*
 * Keeps the program's quit, background and cover state and tells listeners when it changes.
 * SetPaused and SetCovered each change their own flag, then pass the earlier combined state to
 * PauseChanged, which acts if the combination moved. Quit just sets a flag to be read through
 * isQuitting, while NotifyQuit announces the end.
 */
#include "platform/app/application.h"

#include "platform/app/pref_store.h"
#include "platform/time/time.h"

Event<bool> Application::OnApplicationPause;
Event<> Application::OnApplicationQuit;

void Application::Quit() { quitRequested_ = true; }

std::string Application::platform() {
#if defined(__ANDROID__)
    return "Android";
#elif defined(__APPLE__)
    return "iOS";
#elif defined(__EMSCRIPTEN__)
    return "WebGL";
#else
    return "Linux";
#endif
}

const char* Application::version() { return SIDESTRIKE_VERSION; }

const char* Application::identifier() { return "com.sidestrike.game"; }

namespace {
std::function<void(bool)>& PauseObserver() {
    static std::function<void(bool)> observer;
    return observer;
}
}  // namespace

void Application::SetPauseObserver(std::function<void(bool)> observer) { PauseObserver() = std::move(observer); }

void Application::SetPaused(bool paused) {
    if (paused == paused_) return;
    // Runs before the flag changes, and also while covered, when PauseChanged will raise nothing.
    if (PauseObserver()) PauseObserver()(paused);
    const bool was = isPaused();
    paused_ = paused;
    PauseChanged(was);
}

void Application::SetCovered(bool covered) {
    if (covered == covered_) return;
    const bool was = isPaused();
    covered_ = covered;
    Time::SetHeld(covered);
    PauseChanged(was);
}

// Background and cover are one pause to the game: going to the background under an ad, or the ad
// ending in the background, changes nothing it sees.
void Application::PauseChanged(bool wasPaused) {
    const bool paused = isPaused();
    if (paused == wasPaused) return;
    // Raised before the save, so what listeners write to the store is saved with it.
    OnApplicationPause.Raise(paused);
    if (paused && PrefStore::Dirty()) PrefStore::Save();
}

void Application::NotifyQuit() {
    if (quitNotified_) return;
    // Set before the event, so a listener that calls NotifyQuit again returns at once.
    quitNotified_ = true;
    OnApplicationQuit.Raise();
    if (PrefStore::Dirty()) PrefStore::Save();
}

void Application::Reset() {
    quitRequested_ = false;
    paused_ = false;
    if (covered_) Time::SetHeld(false);
    covered_ = false;
    quitNotified_ = false;
}
