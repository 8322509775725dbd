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
#include "services/ad_settings.h"
#include "ui/coins/coin_text.h"
#include "ui/coins/sound_click_button.h"
#include "ui/menu/main_menu_ui.h"

namespace {
using SceneUi::Img;
using SceneUi::Label;

const Color Ink = Color::Hex(0x2B2D42);
const Color Gold = Color::Hex(0xF2C14E);
const Color White = Color::white();

// Gives the rect of a button or other component, so that further children can be hung on it.
RectTransform* Rt(Behaviour* b) { return b->gameObject()->GetComponent<RectTransform>(); }

// Lets presses pass through a decoration to the key or card beneath it.
void NoHit(RectTransform* rt) {
    if (auto* image = rt->gameObject()->GetComponent<Image>()) image->raycastTarget = false;
}

// A key with an optional icon at its left and a caption (the icon alone when the caption is empty),
// placed at `at` from the centre of `parent`; it plays the click cue.
Button* MenuKey(const std::string& name, RectTransform* parent, const std::string& sprite, const std::string& icon,
                const std::string& caption, Vector2 at, Vector2 size) {
    RectTransform* rt = Img(name, parent, sprite);
    rt->SetAnchoredPosition(at).SetSizeDelta(size);
    // The key's inner measures all follow from its height, so keys of different sizes keep the
    // same look: at a height of 170 the icon is 88.4 wide and the caption's font 54.4.
    const float iconSize = size.y * 0.52f;
    if (!icon.empty()) {
        RectTransform* glyph = Img("icon", rt, icon);
        // Both cases raise the icon by 6% of the height, above the sprite's middle. Alone it is
        // centred; beside a caption it is anchored to the left edge, its centre half a height in.
        if (caption.empty())
            glyph->SetAnchoredPosition({0, size.y * 0.06f}).SetSizeDelta({iconSize, iconSize});
        else
            glyph->SetAnchors({0, 0.5f})
                .SetAnchoredPosition({size.y * 0.5f, size.y * 0.06f})
                .SetSizeDelta({iconSize, iconSize});
        NoHit(glyph);
    }
    if (!caption.empty()) {
        Text* text = Label("caption", rt, caption, size.y * 0.32f, White);
        // With an icon the text starts 0.8 of the height in, which clears it. The negative top
        // inset lifts the text's centre by 6% of the height, level with the icon: at 170 the box
        // grows by 20.4 and its centre rises by 10.2.
        text->rectTransform()->Stretch(icon.empty() ? 0 : size.y * 0.8f, 0, 0, -size.y * 0.12f);
    }
    rt->gameObject()->AddComponent<SoundClickButton>();
    return rt->gameObject()->AddComponent<Button>();
}

// A darkened full-screen panel with a card in the middle, inactive until something opens it.
RectTransform* Panel(const std::string& name, RectTransform* root, Vector2 cardSize, const std::string& title,
                     GameObject*& panelRoot) {
    RectTransform* back = Img(name, root, "white", Color(0, 0, 0, 0.6f));
    back->Stretch();
    RectTransform* card = Img("card", back, "panel");
    card->SetSizeDelta(cardSize);
    RectTransform* ribbon = Img("ribbon", card, "ribbon");
    ribbon->SetAnchors({0.5f, 1}).SetAnchoredPosition({0, 10}).SetSizeDelta({cardSize.x * 0.86f, 170});
    NoHit(ribbon);
    Label("title", ribbon, title, 60, White)->rectTransform()->Stretch(0, 30, 0, 0);
    back->gameObject()->SetActive(false);
    // The caller gets two objects: the card, returned, to put content on, and the backdrop,
    // through `panelRoot`, to show and hide. Switching just the card would leave the screen
    // darkened.
    panelRoot = back->gameObject();
    return card;
}

// The coins and the level reached, top left; the menu scales it to the screen's shape.
GameObject* BuildStatusPanel(RectTransform* root) {
    RectTransform* panel = RectTransform::Create("StatusPanel", root);
    // The two tabs fill this width exactly: 380 for the coins, a gap of 20 and 360 for the level.
    panel->SetAnchors({0, 1}).SetPivot({0, 1}).SetAnchoredPosition({30, -30}).SetSizeDelta({760, 120});
    RectTransform* coins = Img("coinsTab", panel, "panel_dark");
    coins->SetAnchors({0, 0.5f}).SetPivot({0, 0.5f}).SetAnchoredPosition({0, 0}).SetSizeDelta({380, 120});
    RectTransform* coinIcon = Img("coinIcon", coins, "coin");
    coinIcon->SetAnchors({0, 0.5f}).SetPivot({0, 0.5f}).SetAnchoredPosition({16, 0}).SetSizeDelta({88, 88});
    Text* coinValue = Label("coinValueText", coins, "0", 54, White, TextAnchor::MiddleRight);
    coinValue->rectTransform()->Stretch(110, 0, 26, 0);
    coinValue->gameObject()->AddComponent<CoinText>();
    RectTransform* level = Img("levelTab", panel, "panel_dark");
    level->SetAnchors({0, 0.5f}).SetPivot({0, 0.5f}).SetAnchoredPosition({400, 0}).SetSizeDelta({360, 120});
    // The level is read once, while the scene is being built; nothing here updates the text
    // afterwards.
    Label("levelText", level, "LEVEL " + std::to_string(LevelManager::CurrentLevel()), 50, Gold);
    return panel->gameObject();
}

// Creates the widgets and stores them in the fields of MainMenuUI, which runs the menu from there.
// The canvases stack by their order numbers: the menu at 5, its dialogs at 20, the entry cover at
// 90 and the loading curtain at 100.
void BuildMainMenu() {
    GameObject* cam = GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->AddComponent<Camera>()->backgroundColor = Color::Hex(0x1B2233);

    // The menu has an entry cover of its own, so the curtain starts open; closed, it would lie
    // over that cover.
    Animator* curtain = BuildLoadingCurtain(false);

    Canvas* canvas = Canvas::Create("MenuCanvas", 5);
    RectTransform* root = canvas->rectTransform();
    // Later siblings are drawn over earlier ones, so the backdrop and its shade have to come
    // before everything else on this canvas.
    Img("background", root, "street_night")->Stretch();
    Img("shade", root, "white", Color(0.05f, 0.07f, 0.12f, 0.45f))->Stretch();
    Text* title = Label("title", root, "SIDESTRIKE", 160, White);
    title->rectTransform()->SetAnchors({0.5f, 1}).SetPivot({0.5f, 1}).SetAnchoredPosition({0, -150}).SetSizeDelta(
        {1400, 200});
    Text* tagline = Label("tagline", root, "tap left or right to strike", 44, Color::Hex(0xD8DEE9));
    tagline->rectTransform()->SetAnchors({0.5f, 1}).SetPivot({0.5f, 1}).SetAnchoredPosition({0, -340}).SetSizeDelta(
        {1400, 70});

    auto* menuGo = GameObject::Create("MainMenuUI");
    // The component exists before the widgets do and its fields are filled one after another
    // below, so its start-up code must not depend on them until this function has finished.
    auto* menu = menuGo->AddComponent<MainMenuUI>();
    menu->LoadingAnimator = curtain;
    menu->StatusPanel = BuildStatusPanel(root);

    // The three modes, in the middle.
    RectTransform* modes = RectTransform::Create("modes", root);
    // The group has no size: it is a point from which the keys are placed, and one object to
    // switch when all of them should go. The adventure key reaches from x = -260 to 260 and its
    // neighbours begin at 285 on either side.
    modes->SetAnchors({0.5f, 0.5f}).SetAnchoredPosition({0, -120}).SetSizeDelta({0, 0});
    menu->arenaButton = MenuKey("arenaButton", modes, "button", "icon_play", "ADVENTURE", {0, 60}, {520, 170});
    menu->shopButton = MenuKey("shopButton", modes, "button_yellow", "icon_shop", "SHOP", {-455, 60}, {340, 150});
    Button* endless = MenuKey("endlessButton", modes, "button_red", "icon_trophy", "ENDLESS", {455, 60}, {340, 150});
    endless->interactable = false;  // until the lock has run out
    menu->endlessButton = endless;
    // The lock shows and the star is hidden, in step with the key being disabled above. The three
    // have to change together when the mode opens.
    RectTransform* lockIcon = Img("LockIcon", Rt(endless), "icon_lock");
    lockIcon->SetAnchors({1, 1}).SetAnchoredPosition({0, 0}).SetSizeDelta({80, 80});
    NoHit(lockIcon);
    RectTransform* unlockIcon = Img("UnlockIcon", Rt(endless), "icon_star", Gold);
    unlockIcon->SetAnchors({1, 1}).SetAnchoredPosition({0, 0}).SetSizeDelta({80, 80});
    NoHit(unlockIcon);
    unlockIcon->gameObject()->SetActive(false);
    menu->LockIcon = lockIcon->gameObject();
    menu->UnlockIcon = unlockIcon->gameObject();
    RectTransform* lockTimeRt = RectTransform::Create("LockTime", Rt(endless));
    // Anchored to the key's lower edge with its pivot on top, so the time hangs 12 units below the
    // key.
    lockTimeRt->SetAnchors({0.5f, 0}).SetPivot({0.5f, 1}).SetAnchoredPosition({0, -12}).SetSizeDelta({380, 60});
    auto* lockTime = lockTimeRt->gameObject()->AddComponent<Text>();
    lockTime->fontSize = 44;
    lockTime->color = Gold;
    menu->LockTime = lockTime;

    // The hand that points at the adventure on a first run.
    RectTransform* hand = Img("TutorialHand", modes, "marker", Gold);
    // Over the lower right corner of the adventure key. It must not take hits, since it lies where
    // the player is being told to tap.
    hand->SetAnchoredPosition({250, -40}).SetSizeDelta({130, 130});
    NoHit(hand);
    hand->gameObject()->SetActive(false);
    menu->TutorialHand = hand->gameObject();

    // The row of small buttons along the bottom.
    RectTransform* row = RectTransform::Create("smallButtons", root);
    // The row is 130 high and starts 40 above the screen's edge, so its centre is at 105. The keys
    // are placed from that centre, 65 higher, at 170, and stand 190 apart.
    row->SetAnchors({0.5f, 0}).SetPivot({0.5f, 0}).SetAnchoredPosition({0, 40}).SetSizeDelta({0, 130});
    menu->shareButton = MenuKey("shareButton", row, "button_blue", "icon_share", "", {-285, 65}, {130, 130});
    menu->rateButton = MenuKey("rateButton", row, "button_blue", "icon_rate", "", {-95, 65}, {130, 130});
    menu->moreApps = MenuKey("moreApps", row, "button_blue", "icon_star", "", {95, 65}, {130, 130});
    menu->removeAds = MenuKey("removeAds", row, "button_blue", "icon_video", "", {285, 65}, {130, 130});

    // The gift, the free coins and the achievements down the left edge, their panels over the menu.
    MenuRewards::Build(root, root, modes->gameObject(), title->gameObject());
    BuildSettingPanel(root, {1, 0}, {-40, 40}, true);

    RectTransform* test = Img("testGo", root, "panel_dark");
    test->SetAnchors({1, 1}).SetPivot({1, 1}).SetAnchoredPosition({-30, -30}).SetSizeDelta({220, 80});
    Label("testLabel", test, "TEST", 40, Gold);
    test->gameObject()->SetActive(false);
    menu->testGo = test->gameObject();

    // Panels above the menu: the ads settings and the back key's question.
    Canvas* panels = Canvas::Create("MenuPanels", 20);
    GameObject* adRoot = nullptr;
    // Panel sets `adRoot` to the backdrop, so the line above is just a starting value and must not
    // be used before this call.
    RectTransform* adCard = Panel("AdSettingsDialog", panels->rectTransform(), {820, 520}, "ADS", adRoot);
    Label("bannerLabel", adCard, "Banner ads", 52, Ink, TextAnchor::MiddleLeft)
        ->rectTransform()
        ->SetAnchors({0.5f, 0.5f})
        .SetAnchoredPosition({-120, 20})
        .SetSizeDelta({420, 100});
    RectTransform* toggle = Img("bannerAdsToggleButton", adCard, "toggle_on");
    toggle->SetAnchoredPosition({220, 20}).SetSizeDelta({200, 100});
    // Placed on the backdrop, the object that is switched on and off, so the settings code is
    // active just while the dialog is shown.
    auto* ads = adRoot->AddComponent<AdSettings>();
    // Button and image are on the same object: one takes the press, the other is the picture that
    // can be changed to show the state.
    ads->bannerAdsToggleButton = toggle->gameObject()->AddComponent<Button>();
    ads->bannerAdsToggleSprite = toggle->gameObject()->GetComponent<Image>();
    ads->cancelButton = MenuKey("cancelButton", adCard, "button_red", "icon_close", "CLOSE", {0, -160}, {320, 120});
    menu->AdSettingsDialog = adRoot;

    GameObject* quitRoot = nullptr;
    RectTransform* quitCard = Panel("quitDialog", panels->rectTransform(), {820, 480}, "QUIT?", quitRoot);
    Label("question", quitCard, "Leave the game?", 52, Ink)
        ->rectTransform()
        ->SetAnchors({0.5f, 0.5f})
        .SetAnchoredPosition({0, 40})
        .SetSizeDelta({700, 100});
    Button* yes = MenuKey("yesButton", quitCard, "button_red", "", "QUIT", {-170, -130}, {300, 120});
    Button* no = MenuKey("noButton", quitCard, "button", "", "STAY", {170, -130}, {300, 120});
    // Of the buttons made in this function, these two alone get their handlers here, because
    // MainMenuUI has no field for them; the others are handed over as fields.
    yes->onClick.Subscribe(menu, &MainMenuUI::QuitYesClicked);
    no->onClick.Subscribe(menu, &MainMenuUI::QuitNoClicked);
    menu->QuitDialog = quitRoot;

    // The cover shown on entry, while the menu settles.
    Canvas* cover = Canvas::Create("LoadingCanvas", 90);
    Img("cover", cover->rectTransform(), "white", Color::Hex(0x141A26))->Stretch();
    Label("coverText", cover->rectTransform(), "LOADING…", 64, Color::Hex(0xD8DEE9));
    // The whole canvas object is handed over, so that hiding it removes the cover and its text
    // together. It is left active and is therefore the first thing seen.
    menu->LoadingCanvas = cover->gameObject();
}

// Nothing calls BuildMainMenu directly: this object's constructor, run at program start, ties it
// to the scene's name. If the linker dropped this object file, the scene would be missing without
// any build error.
static const SceneRegistrar registrar("MainMenu", &BuildMainMenu);
}  // namespace
