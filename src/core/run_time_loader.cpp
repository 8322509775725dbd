#include "core/run_time_loader.h"

#include "platform/app/game_loop.h"
#include "platform/app/resources.h"

int RunTimeLoader::LoadManagers() {
    int created = 0;
    for (const Template* t : Resources::LoadAllTemplates(ManagersFolder))
        if (Instantiate(*t)) ++created;
    return created;
}

namespace {
// The engine runs boot hooks after the store is open and before it builds the first scene.
static const StartupHook loadManagersAtBoot(RunTimeLoader::StartupOrder, [] { RunTimeLoader::LoadManagers(); });
}  // namespace
