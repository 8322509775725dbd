// The network time source as a start-up manager, so every scene finds the one that lasts.
#include "meta/time_manager.h"
#include "platform/app/resources.h"
#include "platform/object/game_object.h"

namespace {
GameObject* BuildTimeManager(Transform* parent) {
    GameObject* go = GameObject::Create("TimeManager", parent);
    go->AddComponent<TimeManager>();
    return go;
}

TemplateRegistrar timeManager("Managers/TimeManager", &BuildTimeManager);
}  // namespace
