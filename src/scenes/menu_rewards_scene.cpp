// "MenuRewards": the main menu's reward widgets on a screen of their own (`--scene MenuRewards`):
// the daily gift, the free-coin video button and the achievements, with the coin balance, so they
// can be played and driven by scripts until the main menu carries them.
#include "platform/app/scene_manager.h"
#include "platform/camera/camera.h"
#include "platform/object/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "scenes/menu_rewards.h"
#include "scenes/ui_builders.h"
#include "ui/coins/coin_text.h"

namespace {
using SceneUi::Img;
using SceneUi::Label;

void BuildMenuRewardsScene() {
    GameObject* cam = GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->AddComponent<Camera>();

    Canvas* canvas = Canvas::Create("MenuCanvas", 10);
    RectTransform* root = canvas->rectTransform();
    RectTransform* backdrop = Img("backdrop", root, "white", Color::Hex(0x3B4A6B));
    backdrop->Stretch();
    backdrop->gameObject()->GetComponent<Image>()->raycastTarget = false;

    Text* title = Label("Title", root, "DAILY REWARDS", 96, Color::white());
    title->rectTransform()->SetAnchors({0.5f, 1}).SetPivot({0.5f, 1}).SetAnchoredPosition({0, -40}).SetSizeDelta(
        {1200, 130});

    RectTransform* start = RectTransform::Create("StartCanvas", root);
    start->Stretch();
    RectTransform* bar = Img("coinsTab", start, "panel_dark");
    bar->SetAnchors({1, 1}).SetPivot({1, 1}).SetAnchoredPosition({-40, -40}).SetSizeDelta({360, 110});
    RectTransform* icon = Img("coinIcon", bar, "coin");
    icon->SetAnchors({0, 0.5f}).SetPivot({0, 0.5f}).SetAnchoredPosition({14, 0}).SetSizeDelta({82, 82});
    Text* total = Label("coinValueText", bar, "0", 50, Color::Hex(0xFFC83D), TextAnchor::MiddleRight);
    total->rectTransform()->Stretch(104, 0, 24, 0);
    total->gameObject()->AddComponent<CoinText>();

    MenuRewards::Build(start, root, start->gameObject(), title->gameObject());
}

static const SceneRegistrar registrar("MenuRewards", &BuildMenuRewardsScene);
}  // namespace
