/*
 * Turns a request to leave the scene into a load, by way of the curtain animation.
 * LoadThroughCurtain raises a flag and triggers the animation, whose event arrives by name in
 * ReceiveMessage and leads to LoadFlaggedScene. Nothing here lowers the flags again;
 * MainMenuUI::Awake clears them.
 */
#include "ui/menu/loading_eventss.h"

#include "audio/sound_manager.h"
#include "core/if_alive.h"
#include "core/logic_m.h"
#include "platform/animation/animator.h"
#include "platform/app/scene_manager.h"
#include "platform/base/event_log.h"
#include "platform/object/game_object.h"
#include "ui/menu/main_menu_ui.h"

namespace {
void Fired(const char* target) { EventLog::Emit("curtain", {{"target", target}}); }
}  // namespace

void LoadingEventss::Awake() {
    if (!animator) animator = GetComponent<Animator>();
    Instance = this;
}

void LoadingEventss::OnDestroy() {
    // Another curtain may have taken over Instance by now, and its registration must survive this
    // one's end.
    if (Instance.get() == this) Instance = nullptr;
}

void LoadingEventss::LoadThroughCurtain(bool& flag) {
    // Raised before anything else, because the branch without a curtain reads the flags at once.
    flag = true;
    LoadingEventss* curtain = Instance.get();
    if (curtain && curtain->animator)
        curtain->animator->SetTrigger("On");
    else
        LoadFlaggedScene();
}

void LoadingEventss::ALoadingChecking() { LoadFlaggedScene(); }

void LoadingEventss::LoadFlaggedScene() {
    // Every set flag is acted on, in this order; the last load asked for is the one that happens.
    if (LogicM::isLoadingAdventure) {
        Fired("GamePlay");
        MainMenuUI::AdventureLoading();
    }
    if (LogicM::isLoadingEndless) {
        Fired("Endless");
        MainMenuUI::EndlessLoading();
    }
    if (LogicM::isLoadingUpgrade) {
        Fired("Shop");
        MainMenuUI::UpgradeLoading();
    }
    if (LogicM::isLoadingHome) {
        Fired("MainMenu");
        SceneManager::LoadScene("MainMenu");
    }
    if (LogicM::isLoadingUpgradeMain) {
        Fired("Shop");
        SceneManager::LoadScene("Shop");
    }
    if (LogicM::isLoadingHomeShop) {
        Fired("MainMenu");
        SceneManager::LoadScene("MainMenu");
    }
}

void LoadingEventss::APlaySound() { IfAlive(&SoundManager::Sploosh); }

bool LoadingEventss::ReceiveMessage(const std::string& name) {
    if (name == "ALoadingChecking") {
        ALoadingChecking();
        return true;
    }
    if (name == "APlaySound") {
        APlaySound();
        return true;
    }
    // False tells the caller that the name was not handled; the names compared above must match
    // the animation's events exactly.
    return false;
}
