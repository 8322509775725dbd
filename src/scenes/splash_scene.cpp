// The start scene. For now a title card: the real splash (analytics start, sign-in wait and the
// tap-to-play button) replaces it.
#include "platform/camera.h"
#include "platform/game_loop.h"
#include "platform/game_object.h"
#include "platform/renderer.h"
#include "platform/scene_manager.h"

namespace {
// The title card's drawing: the game's name over a street horizon.
class TitleCard : public Renderer {
public:
    void Draw(DrawList& list) override {
        list.Begin(DrawSpace::Canvas, 0, 0);
        list.Polygon({{0, 0}, {1920, 0}, {1920, 380}, {0, 380}}, Color::Hex(0x2E3440));
        list.Polygon({{0, 380}, {1920, 380}, {1920, 1080}, {0, 1080}}, Color::Hex(0x3B4A6B));
        list.Circle({1480, 720}, 120, Color::Hex(0xF2C14E));
        list.Text("SIDESTRIKE", {960, 600}, 140, Color::white());
        list.Text("tap left or right to strike", {960, 440}, 48, Color::Hex(0xD8DEE9));
    }
};

void BuildSplash() {
    GameObject* cam = GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->AddComponent<Camera>();
    GameObject::Create("Title")->AddComponent<TitleCard>();
}

SceneRegistrar registrar(GameLoop::StartScene, &BuildSplash);
}  // namespace
