// The cube prototype: a row of cubes either side of a player cube; tap the side of the nearest one.
// No menu leads here; `--scene CubeRunner` opens it.
#include "platform/app/resources.h"
#include "platform/app/scene_manager.h"
#include "platform/camera/camera.h"
#include "platform/object/game_object.h"
#include "platform/render/renderer.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/canvas_metrics.h"
#include "prototypes/enemy_cube.h"
#include "prototypes/game_controller_cube.h"
#include "prototypes/player_cube.h"
#include "prototypes/spawn_cube_manager.h"

namespace {
// Sets up the cube game's stage and leaves the play to the prototype classes: the spawner is given
// the enemy template and the controller holds the score. The HUD reads the controller's hits and
// misses afresh on each draw, so nothing has to notify it. Floor, enemy and player sizes all
// derive from this one constant.
constexpr float CubeSize = 1.2f;  // world units; the slots are 1.5 apart

// The title, the rule and the score.
class CubeRunnerHud : public Renderer {
public:
    Ref<GameControllerCube> controller;
    void Draw(DrawList& list) override {
        const Vector2 c = CanvasMetrics::Size();
        list.Begin(DrawSpace::Canvas, 10, 0);
        list.Sprite("panel_dark", Affine2::TRS({c.x * 0.5f, c.y * 0.865f}, 0, {c.x * 0.44f, c.y * 0.15f}),
                    Color::white());
        list.Text("CUBE RUNNER", {c.x * 0.5f, c.y * 0.9f}, 64, Color::white());
        list.Text("tap the side of the nearest cube", {c.x * 0.5f, c.y * 0.83f}, 34, Color::Hex(0xD8DEE9));
        // The title and the rule are drawn with or without a controller; only the score line needs
        // one.
        if (controller) {
            list.Text("hits " + std::to_string(controller->hits) + "   misses " + std::to_string(controller->misses),
                      {c.x * 0.5f, c.y * 0.22f}, 44, Color::Hex(0xF2C14E));
        }
    }
};

// The ground line the row stands on.
class CubeFloor : public Renderer {
public:
    void Draw(DrawList& list) override {
        list.Begin(DrawSpace::World, -5, 0);
        // The centre is at -0.6 - 0.12 = -0.72 and the line is 0.24 thick, so its top edge is at
        // -0.6, just where a 1.2 cube centred on y 0 ends.
        list.Sprite("rounded", Affine2::TRS({0, -CubeSize * 0.5f - 0.12f}, 0, {34, 0.24f}), Color::Hex(0x3B4A6B));
    }
};

GameObject* BuildEnemyCube(Transform* parent) {
    GameObject* go = GameObject::Create("EnemyCube", parent);
    auto* sprite = go->AddComponent<SpriteRenderer>();
    sprite->sprite = "cube";
    sprite->size = {CubeSize, CubeSize};
    sprite->color = Color::Hex(0xE63946);
    go->AddComponent<EnemyCube>();
    return go;
}

void BuildCubeRunner() {
    GameObject* cam = GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->transform().SetPosition({0, 1, -10});
    auto* camera = cam->AddComponent<Camera>();
    camera->orthographicSize = 8.8f;  // the whole row, out to its last slot
    camera->backgroundColor = Color::Hex(0x1B2233);
    GameObject::Create("Floor")->AddComponent<CubeFloor>();

    GameObject* player = GameObject::Create("PlayerCube");
    player->AddComponent<PlayerCube>();
    auto* look = player->AddComponent<SpriteRenderer>();
    look->sprite = "cube";
    look->size = {CubeSize * 1.2f, CubeSize * 1.2f};
    look->color = Color::Hex(0x3A86FF);
    // The player cube is 1.44 tall, so it is raised by 0.1: its bottom is then at -0.62, almost
    // level with the floor's top at -0.6.
    look->transform().SetPosition({0, 0.1f, 0});

    auto* spawner = GameObject::Create("SpawnCubeManager")->AddComponent<SpawnCubeManager>();
    // This name must match the one registered for BuildEnemyCube below.
    spawner->enemyTemplate = Resources::LoadTemplate("Prototypes/EnemyCube");
    auto* controller = GameObject::Create("GameControllerCube")->AddComponent<GameControllerCube>();
    // Made last because it needs the controller created just above.
    GameObject::Create("CubeRunnerHud")->AddComponent<CubeRunnerHud>()->controller = controller;
}

TemplateRegistrar cube("Prototypes/EnemyCube", &BuildEnemyCube);
SceneRegistrar registrar("CubeRunner", &BuildCubeRunner);
}  // namespace
