#include "ui/dialogs/open_leaderboards.h"

#include "audio/sound_manager.h"
#include "services/service_plug.h"

void OpenLeaderboards() {
    if (SoundManager::Instance) SoundManager::Instance->PlayClickSound();
    if (ServicePlug::Instance) ServicePlug::Instance->ShowLeaderBoard();
}
