/*
 * Routes a ranking click through IfAlive to the sound manager, then to ServicePlug.
 */
#include "ui/dialogs/open_leaderboards.h"

#include "audio/sound_manager.h"
#include "core/if_alive.h"
#include "services/service_plug.h"

void OpenLeaderboards() {
    IfAlive(&SoundManager::PlayClickSound);
    IfAlive(&ServicePlug::ShowLeaderBoard);
}
