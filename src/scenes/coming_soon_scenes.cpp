// Stand-ins for the "Shop" and "Endless" scenes until those are built: a plain card that names the
// scene, says it is coming, and leads back to the menu through the curtain.
#include <string>

#include "core/logic_m.h"
#include "platform/app/scene_manager.h"
#include "platform/camera/camera.h"
#include "platform/object/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "scenes/loading_curtain.h"
#include "scenes/ui_builders.h"
#include "ui/coins/sound_click_button.h"
#include "ui/menu/loading_eventss.h"

namespace {
using SceneUi::Img;
using SceneUi::Label;

// Clears the loading flags on its first frame, as every scene that the curtain leads to does.
class ComingSoon : public Behaviour {
public:
    bool* homeFlag = nullptr;  // the loading flag that leads back to the menu
    void GoHome() {
        if (homeFlag) LoadingEventss::LoadThroughCurtain(*homeFlag);
    }

protected:
    void Start() override {
        LogicM::isLoadingAdventure = LogicM::isLoadingEndless = LogicM::isLoadingUpgrade = false;
        LogicM::isLoadingHome = LogicM::isLoadingUpgradeMain = LogicM::isLoadingHomeShop = false;
    }
};

void BuildComingSoon(const std::string& scene, bool* homeFlag) {
    GameObject* cam = GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->AddComponent<Camera>()->backgroundColor = Color::Hex(0x1B2233);
    BuildLoadingCurtain(true);

    Canvas* canvas = Canvas::Create(scene + "Canvas", 5);
    RectTransform* root = canvas->rectTransform();
    Img("background", root, "street_night")->Stretch();
    Img("shade", root, "white", Color(0.05f, 0.07f, 0.12f, 0.55f))->Stretch();
    RectTransform* card = Img("card", root, "panel");
    card->SetSizeDelta({1000, 560});
    Text* title = Label("title", card, scene, 96, Color::Hex(0x2B2D42));
    title->rectTransform()->SetAnchors({0.5f, 1}).SetPivot({0.5f, 1}).SetAnchoredPosition({0, -50}).SetSizeDelta(
        {900, 130});
    Text* note = Label("comingSoonText", card, "Coming soon: this part of the game is still being built.", 42,
                       Color::Hex(0x6C6F7D));
    note->rectTransform()->SetAnchors({0.5f, 0.5f}).SetAnchoredPosition({0, 10}).SetSizeDelta({900, 80});

    auto* soon = GameObject::Create("ComingSoon")->AddComponent<ComingSoon>();
    soon->homeFlag = homeFlag;
    RectTransform* home = Img("homeButton", card, "button");
    home->SetAnchors({0.5f, 0}).SetPivot({0.5f, 0}).SetAnchoredPosition({0, 50}).SetSizeDelta({380, 130});
    Label("caption", home, "MENU", 50, Color::white());
    home->gameObject()->AddComponent<SoundClickButton>();
    home->gameObject()->AddComponent<Button>()->onClick.Subscribe(soon, &ComingSoon::GoHome);
}

static const SceneRegistrar shop("Shop", [] { BuildComingSoon("Shop", &LogicM::isLoadingHomeShop); });
static const SceneRegistrar endless("Endless", [] { BuildComingSoon("Endless", &LogicM::isLoadingHome); });
}  // namespace
