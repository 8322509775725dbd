// "AppIcon" and "AppIconMaskable": the page's home-screen icon, drawn by the game's own art on the
// page's theme colour, one icon filling the whole screen (tools/web/render-icons renders them at
// the sizes phones ask for). The maskable one keeps the figure inside the middle circle a launcher
// may cut any shape from; the plain one lets it fill more of the square.
#include <algorithm>
#include <cmath>

#include "platform/app/scene_manager.h"
#include "platform/camera/camera.h"
#include "platform/object/game_object.h"
#include "platform/render/renderer.h"
#include "platform/ui/canvas_metrics.h"

namespace {
// The icon over the whole screen; `figure` is the fighter's height as a share of the side.
class AppIconPicture : public Renderer {
public:
    float figure = 0.7f;

    void Draw(DrawList& list) override {
        const Vector2 size = CanvasMetrics::Size();
        const float side = std::min(size.x, size.y);
        const Vector2 c = size * 0.5f;
        list.Begin(DrawSpace::Canvas, 0, 0);
        list.Polygon({{0, 0}, {size.x, 0}, {size.x, size.y}, {0, size.y}}, Color::Hex(0x1B1D2E));
        list.Circle(c, side * figure * 0.5f, Color::Hex(0xE07A5F));
        list.Circle(c, side * figure * 0.43f, Color::Hex(0x34374F));
        // The fighter in his guard with a blade raised from the front fist, feet inside the ring.
        const float h = side * figure * 0.72f;
        const Vector2 fist = c + Vector2{h * 0.19f, h * 0.03f};
        const float length = h * 0.62f, degrees = 55;
        const Vector2 along{std::cos(degrees * 3.14159265f / 180) * length * 0.5f,
                            std::sin(degrees * 3.14159265f / 180) * length * 0.5f};
        list.Sprite("fighter", Affine2::TRS(c - Vector2{0, h * 0.08f}, 0, {h, h}), Color::white());
        list.Sprite("held_Katana", Affine2::TRS(fist + along, degrees, {length, length * 0.24f}), Color::white());
    }
};

void Build(float figure) {
    GameObject* cam = GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->AddComponent<Camera>();
    GameObject::Create("AppIcon")->AddComponent<AppIconPicture>()->figure = figure;
}

static const SceneRegistrar plain("AppIcon", [] { Build(0.86f); });
static const SceneRegistrar maskable("AppIconMaskable", [] { Build(0.7f); });
}  // namespace
