// The leaderboard link as a manager template: the start-up loader makes the instance that lasts,
// which signs the player in; a copy placed in a scene removes itself.
#include "platform/app/resources.h"
#include "platform/object/game_object.h"
#include "services/service_plug.h"

namespace {
GameObject* BuildServicePlug(Transform* parent) {
    GameObject* go = GameObject::Create("ServicePlug", parent);
    go->AddComponent<ServicePlug>();
    return go;
}

static const TemplateRegistrar registrar("Managers/ServicePlug", &BuildServicePlug);
}  // namespace
