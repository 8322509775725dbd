// The "MainMenu" scene: backdrop and title, the status panel, the mode buttons with the endless
// lock, the row of small buttons (share, rate, more games, ads settings), the settings panel, the
// ads settings and quit panels, the entry cover and the loading curtain.
#include <string>

#include "core/level_manager.h"
#include "platform/animation/animator.h"
#include "platform/app/scene_manager.h"
#include "platform/camera/camera.h"
#include "platform/object/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "scenes/loading_curtain.h"
#include "scenes/menu_rewards.h"
#include "scenes/setting_panel_builder.h"
#include "scenes/ui_builders.h"
#include "scenes/ui_kit/button_def.h"
#include "scenes/ui_kit/coin_tab_def.h"
#include "scenes/ui_kit/image_def.h"
#include "scenes/ui_kit/panel_def.h"
#include "scenes/ui_kit/toast_def.h"
#include "services/ad_settings.h"
#include "ui/menu/main_menu_ui.h"

namespace {
using SceneUi::Img;
using SceneUi::Label;
using UiKit::CreateButton;
using UiKit::CreateImage;

const Color Ink = Color::Hex(0x2B2D42);
const Color Gold = Color::Hex(0xF2C14E);
const Color White = Color::white();

// Gives the rect of a button or other component, so that further children can be hung on it.
RectTransform* Rt(Behaviour* b) { return b->gameObject()->GetComponent<RectTransform>(); }

// A key of the menu: it plays the click cue and its caption is a little larger than a dialog's.
UiKit::ButtonDef MenuKey(const std::string& name, const std::string& sprite, const std::string& icon,
                         const std::string& caption, Vector2 at, Vector2 size) {
    return {.name = name,
            .sprite = sprite,
            .icon = icon,
            .caption = caption,
            .at = at,
            .size = size,
            .captionScale = 0.32f,
            .clickCue = true};
}

// A darkened full-screen panel with a card in the middle, inactive until something opens it.
UiKit::Panel MenuPanel(const std::string& name, RectTransform* root, Vector2 cardSize, const std::string& title) {
    return UiKit::CreatePanel(root, {.name = name, .cardSize = cardSize, .title = title, .active = false});
}

// The coins and the level reached, top left; the menu scales it to the screen's shape.
GameObject* BuildStatusPanel(RectTransform* root) {
    RectTransform* panel = RectTransform::Create("StatusPanel", root);
    panel->SetAnchors({0, 1}).SetPivot({0, 1}).SetAnchoredPosition({30, -30}).SetSizeDelta({760, 120});
    UiKit::CreateCoinTab(panel, {.anchor = {0, 0.5f},
                                 .pivot = {0, 0.5f},
                                 .size = {380, 120},
                                 .iconLeft = 16,
                                 .iconSide = 88,
                                 .fontSize = 54,
                                 .textLeft = 110,
                                 .textRight = 26});
    RectTransform* level = Img("levelTab", panel, "panel_dark");
    level->SetAnchors({0, 0.5f}).SetPivot({0, 0.5f}).SetAnchoredPosition({400, 0}).SetSizeDelta({360, 120});
    Label("levelText", level, "LEVEL " + std::to_string(LevelManager::CurrentLevel()), 50, Gold);
    return panel->gameObject();
}

// The street at night under a shade, the title and the tagline; gives the title.
Text* Backdrop(RectTransform* root) {
    Img("background", root, "street_night")->Stretch();
    Img("shade", root, "white", Color(0.05f, 0.07f, 0.12f, 0.45f))->Stretch();
    Text* title = Label("title", root, "SIDESTRIKE", 160, White);
    title->rectTransform()->SetAnchors({0.5f, 1}).SetPivot({0.5f, 1}).SetAnchoredPosition({0, -150}).SetSizeDelta(
        {1400, 200});
    Text* tagline = Label("tagline", root, "tap left or right to strike", 44, Color::Hex(0xD8DEE9));
    tagline->rectTransform()->SetAnchors({0.5f, 1}).SetPivot({0.5f, 1}).SetAnchoredPosition({0, -340}).SetSizeDelta(
        {1400, 70});
    return title;
}

// The endless key's lock and unlock marks and the time left on its lock.
void EndlessLock(MainMenuUI* menu, Button* endless) {
    RectTransform* lockIcon = CreateImage(Rt(endless), {.name = "LockIcon", .sprite = "icon_lock", .hits = false});
    lockIcon->SetAnchors({1, 1}).SetAnchoredPosition({0, 0}).SetSizeDelta({80, 80});
    RectTransform* unlockIcon =
        CreateImage(Rt(endless), {.name = "UnlockIcon", .sprite = "icon_star", .color = Gold, .hits = false});
    unlockIcon->SetAnchors({1, 1}).SetAnchoredPosition({0, 0}).SetSizeDelta({80, 80});
    unlockIcon->gameObject()->SetActive(false);
    menu->LockIcon = lockIcon->gameObject();
    menu->UnlockIcon = unlockIcon->gameObject();
    RectTransform* lockTimeRt = RectTransform::Create("LockTime", Rt(endless));
    lockTimeRt->SetAnchors({0.5f, 0}).SetPivot({0.5f, 1}).SetAnchoredPosition({0, -12}).SetSizeDelta({380, 60});
    auto* lockTime = lockTimeRt->gameObject()->AddComponent<Text>();
    lockTime->fontSize = 44;
    lockTime->color = Gold;
    menu->LockTime = lockTime;
}

// The three modes in the middle, and the hand that points at the adventure on a first run.
RectTransform* Modes(MainMenuUI* menu, RectTransform* root) {
    RectTransform* modes = RectTransform::Create("modes", root);
    modes->SetAnchors({0.5f, 0.5f}).SetAnchoredPosition({0, -120}).SetSizeDelta({0, 0});
    menu->arenaButton =
        CreateButton(modes, MenuKey("arenaButton", "button", "icon_play", "ADVENTURE", {0, 60}, {520, 170}));
    menu->shopButton =
        CreateButton(modes, MenuKey("shopButton", "button_yellow", "icon_shop", "SHOP", {-455, 60}, {340, 150}));
    Button* endless =
        CreateButton(modes, MenuKey("endlessButton", "button_red", "icon_trophy", "ENDLESS", {455, 60}, {340, 150}));
    endless->interactable = false;  // until the lock has run out
    menu->endlessButton = endless;
    EndlessLock(menu, endless);

    RectTransform* hand =
        CreateImage(modes, {.name = "TutorialHand", .sprite = "marker", .color = Gold, .hits = false});
    hand->SetAnchoredPosition({250, -40}).SetSizeDelta({130, 130});
    hand->gameObject()->SetActive(false);
    menu->TutorialHand = hand->gameObject();
    return modes;
}

// The row of small buttons along the bottom.
void SmallButtons(MainMenuUI* menu, RectTransform* root) {
    RectTransform* row = RectTransform::Create("smallButtons", root);
    row->SetAnchors({0.5f, 0}).SetPivot({0.5f, 0}).SetAnchoredPosition({0, 40}).SetSizeDelta({0, 130});
    menu->shareButton =
        CreateButton(row, MenuKey("shareButton", "button_blue", "icon_share", "", {-285, 65}, {130, 130}));
    menu->rateButton = CreateButton(row, MenuKey("rateButton", "button_blue", "icon_rate", "", {-95, 65}, {130, 130}));
    menu->moreApps = CreateButton(row, MenuKey("moreApps", "button_blue", "icon_star", "", {95, 65}, {130, 130}));
    menu->removeAds = CreateButton(row, MenuKey("removeAds", "button_blue", "icon_video", "", {285, 65}, {130, 130}));
}

// The ads settings: the banner switch and a close key.
void AdSettingsPanel(MainMenuUI* menu, RectTransform* panels) {
    UiKit::Panel ad = MenuPanel("AdSettingsDialog", panels, {820, 520}, "ADS");
    Label("bannerLabel", ad.card, "Banner ads", 52, Ink, TextAnchor::MiddleLeft)
        ->rectTransform()
        ->SetAnchors({0.5f, 0.5f})
        .SetAnchoredPosition({-120, 20})
        .SetSizeDelta({420, 100});
    RectTransform* toggle = Img("bannerAdsToggleButton", ad.card, "toggle_on");
    toggle->SetAnchoredPosition({220, 20}).SetSizeDelta({200, 100});
    auto* ads = ad.root->gameObject()->AddComponent<AdSettings>();
    ads->bannerAdsToggleButton = toggle->gameObject()->AddComponent<Button>();
    ads->bannerAdsToggleSprite = toggle->gameObject()->GetComponent<Image>();
    ads->cancelButton =
        CreateButton(ad.card, MenuKey("cancelButton", "button_red", "icon_close", "CLOSE", {0, -160}, {320, 120}));
    menu->AdSettingsDialog = ad.root->gameObject();
}

// The back key's question.
void QuitPanel(MainMenuUI* menu, RectTransform* panels) {
    UiKit::Panel quit = MenuPanel("quitDialog", panels, {820, 480}, "QUIT?");
    Label("question", quit.card, "Leave the game?", 52, Ink)
        ->rectTransform()
        ->SetAnchors({0.5f, 0.5f})
        .SetAnchoredPosition({0, 40})
        .SetSizeDelta({700, 100});
    Button* yes = CreateButton(quit.card, MenuKey("yesButton", "button_red", "", "QUIT", {-170, -130}, {300, 120}));
    Button* no = CreateButton(quit.card, MenuKey("noButton", "button", "", "STAY", {170, -130}, {300, 120}));
    yes->onClick.Subscribe(menu, &MainMenuUI::QuitYesClicked);
    no->onClick.Subscribe(menu, &MainMenuUI::QuitNoClicked);
    menu->QuitDialog = quit.root->gameObject();
}

constexpr int MenuOrder = 5;
constexpr int RewardPanelsOrder = 15;  // the gift pop-up and the achievements over the menu's keys
constexpr int PanelsOrder = 20;        // the ads settings and the quit question over those

void BuildMainMenu() {
    GameObject* cam = GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->AddComponent<Camera>()->backgroundColor = Color::Hex(0x1B2233);

    Animator* curtain = BuildLoadingCurtain(false);

    Canvas* canvas = Canvas::Create("MenuCanvas", MenuOrder);
    RectTransform* root = canvas->rectTransform();
    Text* title = Backdrop(root);

    auto* menuGo = GameObject::Create("MainMenuUI");
    auto* menu = menuGo->AddComponent<MainMenuUI>();
    menu->LoadingAnimator = curtain;
    menu->StatusPanel = BuildStatusPanel(root);
    RectTransform* modes = Modes(menu, root);
    SmallButtons(menu, root);

    // The gift, the free coins and the achievements down the left edge; their pop-up and panel on a
    // canvas of their own over the whole menu, settings key included, so an open one shades and
    // holds off everything under it.
    Canvas* rewardPanels = Canvas::Create("RewardPanels", RewardPanelsOrder);
    MenuRewards::Build(root, rewardPanels->rectTransform(), modes->gameObject(), title->gameObject());
    BuildSettingPanel(root, {1, 0}, {-40, 40}, true);

    RectTransform* test = Img("testGo", root, "panel_dark");
    test->SetAnchors({1, 1}).SetPivot({1, 1}).SetAnchoredPosition({-30, -30}).SetSizeDelta({220, 80});
    Label("testLabel", test, "TEST", 40, Gold);
    test->gameObject()->SetActive(false);
    menu->testGo = test->gameObject();

    // Panels above the menu: the ads settings and the back key's question.
    Canvas* panels = Canvas::Create("MenuPanels", PanelsOrder);
    AdSettingsPanel(menu, panels->rectTransform());
    QuitPanel(menu, panels->rectTransform());

    // The cover shown on entry, while the menu settles.
    Canvas* cover = Canvas::Create("LoadingCanvas", 90);
    Img("cover", cover->rectTransform(), "white", Color::Hex(0x141A26))->Stretch();
    Label("coverText", cover->rectTransform(), "LOADING…", 64, Color::Hex(0xD8DEE9));
    menu->LoadingCanvas = cover->gameObject();
    UiKit::CreateToast(
        {.fromBottom = 260});  // what share, rate and more games answer: over the street, clear of the keys
}

// Nothing calls BuildMainMenu directly: this object's constructor, run at program start, ties it
// to the scene's name. If the linker dropped this object file, the scene would be missing without
// any build error.
static const SceneRegistrar registrar("MainMenu", &BuildMainMenu);
}  // namespace
