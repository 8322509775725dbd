// The start scene: the title over the street, "LOADING…" while the leaderboard sign-in runs, then
// a pulsing "TAP TO PLAY" on the key into the menu.
#include "platform/app/game_loop.h"
#include "platform/app/scene_manager.h"
#include "platform/camera/camera.h"
#include "platform/object/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "scenes/ui_builders.h"
#include "services/analytics_controller.h"
#include "ui/menu/splash_scene_ui.h"

namespace {
using SceneUi::Img;
using SceneUi::Label;

// The widgets are created first because SplashSceneUI at the end is handed pointers to them.
void BuildSplash() {
    GameObject* cam = GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->AddComponent<Camera>()->backgroundColor = Color::Hex(0x1B2233);

    Canvas* canvas = Canvas::Create("SplashCanvas", 5);
    RectTransform* root = canvas->rectTransform();
    RectTransform* bg = Img("bg", root, "street_day");
    bg->Stretch();
    // The tint's alpha of 0.35 lets the street show through while darkening it behind the white
    // title.
    Img("shade", root, "white", Color(0.05f, 0.07f, 0.12f, 0.35f))->Stretch();
    Text* title = Label("title", root, "SIDESTRIKE", 170, Color::white());
    // Label returns a text stretched over its parent, so setting one anchor point and a size here
    // replaces that full-canvas box.
    title->rectTransform()->SetAnchors({0.5f, 0.62f}).SetSizeDelta({1500, 220});

    Text* loading = Label("loadingText", root, "LOADING…", 56, Color::Hex(0xD8DEE9));
    // The loading text, the key and the tap text share the anchor (0.5, 0.3), as they take turns
    // in one place; move one and the others must follow.
    loading->rectTransform()->SetAnchors({0.5f, 0.3f}).SetSizeDelta({900, 90});

    // The key below the title; its text pulses over it.
    RectTransform* buttonRt = Img("tapToPlayButton", root, "button");
    buttonRt->SetAnchors({0.5f, 0.3f}).SetSizeDelta({760, 150});
    auto* button = buttonRt->gameObject()->AddComponent<Button>();
    // The text is a child of the root, not of the key, so scaling or hiding one does not carry
    // over to the other. It is created after the key.
    Text* tap = Label("tapToPlayText", root, "TAP TO PLAY", 72, Color::white());
    tap->rectTransform()->SetAnchors({0.5f, 0.3f}).SetSizeDelta({900, 110});

    auto* splash = GameObject::Create("SplashSceneUI")->AddComponent<SplashSceneUI>();
    splash->loadingText = loading;
    splash->tapToPlayText = tap;
    splash->tapToPlayButton = button;
    splash->bg = bg->gameObject()->GetComponent<Image>();
    // The first entry repeats the sprite the background was created with.
    splash->bgSprites = {"street_day", "street_night"};

    GameObject::Create("AnalyticsController")->AddComponent<AnalyticsController>();
}

static const SceneRegistrar registrar(GameLoop::StartScene, &BuildSplash);
}  // namespace
