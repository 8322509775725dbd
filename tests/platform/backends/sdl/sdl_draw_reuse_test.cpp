// The offscreen renderer's fast path (the kept backdrop, blending four pixels at once) against its
// plain reference path: every frame of a changing battle scene must come out pixel for pixel the
// same (a tolerance of zero in every channel).
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/app/screen.h"
#include "platform/backends/sdl/sdl_draw.h"
#include "platform/backends/sdl/sdl_offscreen.h"
#include "platform/camera/camera.h"
#include "platform/object/game_object.h"
#include "platform/object/transform.h"
#include "platform/render/renderer.h"
#include "platform/render/sprite_renderer.h"
#include "support/differing_pixels.h"
#include "support/engine_fixture.h"
#include "support/placed_sprite.h"

namespace {
// A caption on the street whose text the test changes, to see a change inside the kept backdrop.
class Caption : public Renderer {
public:
    std::string text = "WAVE 1";
    int layer = -15;
    void Draw(DrawList& l) override {
        l.Begin(DrawSpace::World, layer, 0);
        l.Text(text, {0, 3}, 1.2f, Color::white());
    }
};

using SdlDrawReuse = EngineFixture;
}  // namespace

TEST_F(SdlDrawReuse, EveryFrameOfAChangingSceneEqualsTheReferencePath) {
    Screen::SetSize(480, 270);
    GameObject* camObject = GameObject::Create("Main Camera");
    camObject->SetTag("MainCamera");
    Camera* cam = camObject->AddComponent<Camera>();
    cam->orthographicSize = 5;
    const float h = 10, w = h * 16 / 9.0f;
    SpriteRenderer* street = PlaceSprite("street_night", {0, 0}, {w, h}, -20);
    auto* caption = GameObject::Create("caption")->AddComponent<Caption>();
    std::vector<SpriteRenderer*> runners;
    for (int i = 0; i < 12; ++i) {
        const float side = i % 2 ? 1.0f : -1.0f;
        runners.push_back(PlaceSprite("shadow", {side * (1.5f + 0.37f * i), -2.1f}, {1.3f, 0.3f}, -1));
        runners.push_back(PlaceSprite(i % 3 ? "enemy_1" : "enemy_0", {side * (1.5f + 0.37f * i), -1}, {2, 2}, 0));
    }
    PlaceSprite("weather_fog", {0, -1.5f}, {29, 8}, 5, false, Color(1, 1, 1, 0.55f));
    PlaceSprite("weather_rain", {0, 0}, {w, h}, 5);
    TickFrames(1);

    SdlOffscreen fast(480, 270), plain(480, 270);
    ASSERT_TRUE(fast.ok() && plain.ok());
    plain.draw().SetReferencePath(true);
    // What changes between frames: the runners every frame, and now and then something behind them
    // (the camera, the street's tint, the caption on it), which the kept backdrop must
    // not hide.
    const std::vector<std::function<void()>> changes = {
        [&] {
            cam->transform().SetPosition({0.013f, 0, -10});
        },
        [&] { street->color = Color(0.9f, 0.8f, 0.7f, 1); },
        [&] { caption->text = "WAVE 2"; },
        [&] { caption->layer = 20; },
        [&] { cam->orthographicSize = 5.5f; },
        [&] { street->gameObject()->SetActive(false); },
        [&] { street->gameObject()->SetActive(true); },
    };
    for (int frame = 0; frame < 40; ++frame) {
        for (SpriteRenderer* r : runners) {
            Vector3 p = r->transform().position();
            p.x += p.x < 0 ? 0.031f : -0.029f;
            r->transform().SetPosition(p);
        }
        if (frame % 5 == 4) changes[static_cast<size_t>(frame / 5) % changes.size()]();
        TickFrames(1);
        fast.DrawFrame();
        plain.DrawFrame();
        ASSERT_EQ(DifferingPixels(fast, plain), 0) << "frame " << frame;
    }
}
