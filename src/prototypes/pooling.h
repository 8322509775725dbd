#pragma once
#include <vector>

#include "platform/app/resources.h"
#include "platform/object/behaviour.h"
#include "platform/object/object.h"

namespace StickDuel {

// A pool of copies of one template kept under the pool's own object: an inactive copy is a free one.
class Pooling : public Behaviour {
public:
    // The first free copy, activated; a new active copy when every one is in use.
    GameObject* GetPooledObject();

    const Template* goTemplate = nullptr;  // what the pool copies
    int initPoolNumber = 10;               // free copies made when the pool is created
    std::vector<Ref<GameObject>> poolList;

protected:
    void Awake() override;

private:
    GameObject* MakeCopy(bool active);
};

}  // namespace StickDuel
