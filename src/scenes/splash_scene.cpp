// The start scene. For now a title card, and a tap starts a battle: the real splash (analytics
// start, sign-in wait and the tap-to-play button into the menu) replaces it.
#include "platform/app/game_loop.h"
#include "platform/app/scene_manager.h"
#include "platform/camera/camera.h"
#include "platform/input/input.h"
#include "platform/object/game_object.h"
#include "platform/render/renderer.h"
#include "platform/ui/canvas_metrics.h"

namespace {
// The title card's drawing: the game's name over a street horizon.
class TitleCard : public Renderer {
public:
    void Update() override {
        if (Input::GetMouseButtonDown(0) && !loading) {
            loading = true;
            SceneManager::LoadScene("GamePlay");
        }
    }
    void Draw(DrawList& list) override {
        Vector2 c = CanvasMetrics::Size();
        list.Begin(DrawSpace::Canvas, 0, 0);
        list.Polygon({{0, 0}, {c.x, 0}, {c.x, c.y * 0.35f}, {0, c.y * 0.35f}}, Color::Hex(0x2E3440));
        list.Polygon({{0, c.y * 0.35f}, {c.x, c.y * 0.35f}, {c.x, c.y}, {0, c.y}}, Color::Hex(0x3B4A6B));
        list.Circle({c.x * 0.77f, c.y * 0.67f}, 120, Color::Hex(0xF2C14E));
        list.Text("SIDESTRIKE", {c.x * 0.5f, c.y * 0.56f}, 140, Color::white());
        list.Text("tap to fight: tap left or right to strike", {c.x * 0.5f, c.y * 0.41f}, 48, Color::Hex(0xD8DEE9));
    }

private:
    bool loading = false;
};

void BuildSplash() {
    GameObject* cam = GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->AddComponent<Camera>();
    GameObject::Create("Title")->AddComponent<TitleCard>();
}

static const SceneRegistrar registrar(GameLoop::StartScene, &BuildSplash);
}  // namespace
