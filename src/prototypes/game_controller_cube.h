#pragma once
#include "platform/object/behaviour.h"
#include "platform/object/object.h"

class SpawnCubeManager;

// Reads the cube runner's taps: a tap on the side of the nearest cube takes it and moves the row up;
// a tap on the other side leaves the row as it is and counts as a miss.
class GameControllerCube : public Behaviour {
public:
    Ref<SpawnCubeManager> spawner;  // found in the scene when created
    int hits = 0;
    int misses = 0;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
};
