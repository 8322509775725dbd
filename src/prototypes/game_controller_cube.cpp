#include "prototypes/game_controller_cube.h"

#include "platform/base/event_log.h"
#include "platform/input/input.h"
#include "platform/object/game_object.h"
#include "platform/object/world.h"
#include "prototypes/spawn_cube_manager.h"

void GameControllerCube::Awake() { spawner = FindObjectOfType<SpawnCubeManager>(); }

void GameControllerCube::Start() {
    if (spawner) spawner->Init();
}

void GameControllerCube::Update() {
    if (!Input::GetMouseButtonDown(0) || !spawner) return;
    const int side = Input::SideOf(Input::mousePosition().x);
    // The nearest cube is judged before it is taken: a wrong side leaves it at the head of the row.
    EnemyCube* nearest = spawner->enemies.empty() ? nullptr : spawner->enemies.front().get();
    const bool hit = nearest && nearest->side() == side;
    if (hit) {
        EnemyCube* taken = spawner->GetLastEnemy();
        spawner->AddEnemy();
        spawner->MoveEnmies();
        Destroy(taken->gameObject());
        ++hits;
    } else {
        ++misses;
    }
    EventLog::Emit("cube_tap", Json{{"side", side}, {"hit", hit}});
}
