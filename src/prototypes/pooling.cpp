#include "prototypes/pooling.h"

#include "platform/object/game_object.h"
#include "platform/object/world.h"

namespace StickDuel {

void Pooling::Awake() {
    for (int i = 0; i < initPoolNumber; ++i) MakeCopy(false);
}

GameObject* Pooling::MakeCopy(bool active) {
    if (!goTemplate) return nullptr;
    GameObject* go = nullptr;
    {
        // Held back until the copy is complete, so an inactive copy wakes only when first used.
        World::BuildScope scope;
        go = Instantiate(*goTemplate, &transform());
        go->SetActive(active);
    }
    poolList.push_back(go);
    return go;
}

GameObject* Pooling::GetPooledObject() {
    for (const Ref<GameObject>& ref : poolList)
        if (GameObject* go = ref.get(); go && !go->activeSelf()) {
            go->SetActive(true);
            return go;
        }
    return MakeCopy(true);
}

}  // namespace StickDuel
