#include "platform/app/application.h"

#include "platform/app/pref_store.h"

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

void Application::SetPaused(bool paused) {
    if (paused == paused_) return;
    paused_ = paused;
    OnApplicationPause.Raise(paused);
    if (paused && PrefStore::Dirty()) PrefStore::Save();
}

void Application::NotifyQuit() {
    if (quitNotified_) return;
    quitNotified_ = true;
    OnApplicationQuit.Raise();
    if (PrefStore::Dirty()) PrefStore::Save();
}

void Application::Reset() {
    quitRequested_ = false;
    paused_ = false;
    quitNotified_ = false;
}
