// The win, lose and pause dialogs of the battle on a canvas above the HUD, each a full-screen
// backdrop with a centred card, so every aspect from 4:3 to 21:9 shows the same card; plus the
// coin count-up controller and the drop-in of the HUD's coin tab and pause button.
#include "scenes/gameplay_dialogs.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/object/game_object.h"
#include "platform/object/world.h"
#include "platform/render/particle_system.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "scenes/dialog_parts.h"
#include "scenes/ui_builders.h"
#include "scenes/ui_kit/badge_def.h"
#include "scenes/ui_kit/button_def.h"
#include "scenes/ui_kit/coin_tab_def.h"
#include "scenes/ui_kit/image_def.h"
#include "scenes/ui_kit/reward_row_def.h"
#include "services/service_plug.h"
#include "ui/coins/sound_click_button.h"
#include "ui/coins/stack_add_gold_controller.h"
#include "ui/coins/top_ui_drop.h"
#include "ui/dialogs/dialog_appear_effect.h"
#include "ui/dialogs/lose_dialog.h"
#include "ui/dialogs/pause_dialog.h"
#include "ui/dialogs/watch_replay_button.h"
#include "ui/dialogs/win_dialog.h"
#include "ui/hud/gameplay_ui.h"

namespace {
constexpr int DialogCanvasOrder = 20;  // above the HUD (5) and the intro banner (10)
const Color Ink = Color::Hex(0x2B2D42);
const Color Muted = Color::Hex(0x6C6F7D);
const Color White = Color::white();

using SceneUi::Img;
using SceneUi::Label;
using UiKit::CreateButton;
using UiKit::CreateCoinTab;
using UiKit::CreateImage;
}  // namespace

namespace DialogParts {
DialogFrame Frame(const std::string& name, RectTransform* canvas, Vector2 cardSize, const std::string& title) {
    RectTransform* root = RectTransform::Create(name, canvas);
    root->Stretch();
    RectTransform* black = Img("blackScreen", root, "white", Color(0, 0, 0, 0));
    black->Stretch();
    RectTransform* content = RectTransform::Create("content", root);
    content->SetSizeDelta(cardSize);
    RectTransform* light =
        CreateImage(content, {.name = "lightGo", .sprite = "round", .color = Color(1, 1, 1, 0.25f), .hits = false});
    light->SetAnchors({0.5f, 1}).SetAnchoredPosition({0, 0}).SetSizeDelta({cardSize.x, cardSize.x * 0.6f});
    RectTransform* card = Img("card", content, "panel");
    card->Stretch();
    RectTransform* ribbon = CreateImage(content, {.name = "ribbon", .sprite = "ribbon", .hits = false});
    ribbon->SetAnchors({0.5f, 1}).SetAnchoredPosition({0, 10}).SetSizeDelta({cardSize.x * 0.86f, 190});
    Text* heading = Label("title", ribbon, title, 66, White);
    heading->rectTransform()->Stretch(0, 30, 0, 0);

    auto* effect = content->gameObject()->AddComponent<DialogAppearEffect>();
    effect->content = &content->transform();
    effect->blackScreen = black->gameObject()->GetComponent<Image>();
    effect->lightGo = light->gameObject();
    effect->scaleDuaration = 0.35f;
    root->gameObject()->SetActive(false);
    return {root->gameObject(), content, effect};
}

UiKit::ButtonDef SquareKey(const std::string& name, const std::string& sprite, const std::string& icon, Vector2 at) {
    return {.name = name, .sprite = sprite, .icon = icon, .at = at, .size = {130, 130}};
}

UiKit::ButtonDef WideKey(const std::string& name, const std::string& sprite, const std::string& icon,
                         const std::string& caption, Vector2 at) {
    return {.name = name, .sprite = sprite, .icon = icon, .caption = caption, .at = at, .size = {340, 130}};
}

void WatchReplayKey() {
    // Made on the dialog's card when a run is kept, at the end of the card's lowest row of square
    // keys, which then moves left by half a key's step so the row stays centred. Its caption says
    // what it does: a play icon alone would read as "next".
    WatchReplayButton::MakeKey = [](GameObject* dialogRoot) -> Button* {
        constexpr float Step = 160;  // the square keys' spacing in a row
        const std::string name = dialogRoot->name();
        const float rowY = name == "winDialog" ? -300 : name == "loseDialog" ? -220 : -250;
        // The dialog's keys hang from its content, over the card's drawing.
        Transform* card = dialogRoot->transform().Find("content");
        auto* rt = card ? card->gameObject()->GetComponent<RectTransform>() : nullptr;
        if (!rt) return nullptr;
        std::vector<RectTransform*> row;
        float right = -Step;
        for (Transform* child : card->children())
            if (auto* key = child->gameObject()->GetComponent<RectTransform>();
                key && child->gameObject()->GetComponent<Button>() && key->anchoredPosition().y == rowY) {
                row.push_back(key);
                right = std::max(right, key->anchoredPosition().x);
            }
        for (RectTransform* key : row) key->SetAnchoredPosition(key->anchoredPosition() - Vector2{Step / 2, 0});
        return CreateButton(rt, {.name = "watchReplayButton",
                                 .sprite = "button",
                                 .caption = "WATCH",
                                 .at = {right + Step / 2, rowY},
                                 .size = {130, 130},
                                 .captionScale = 0.25f});
    };
}

LossKeys BuildLossKeys(RectTransform* card, float videoRowY, float exitRowY, const std::string& doubleName,
                       const std::string& replayName) {
    LossKeys keys;
    keys.revive = CreateButton(card, WideKey("reviveButton", "button", "icon_video", "REVIVE", {-190, videoRowY}));
    keys.doubleCoins =
        CreateButton(card, WideKey(doubleName, "button_yellow", "icon_video", "x2 COINS", {190, videoRowY}));
    keys.replay = CreateButton(card, SquareKey(replayName, "button_red", "icon_replay", {-240, exitRowY}));
    keys.home = CreateButton(card, SquareKey("homeButton", "button_blue", "icon_home", {-80, exitRowY}));
    keys.shop = CreateButton(card, SquareKey("shopButton", "button_blue", "icon_shop", {80, exitRowY}));
    keys.ranking = CreateButton(card, SquareKey("rankingBtn", "button_blue", "icon_leaderboard", {240, exitRowY}));
    WatchReplayKey();
    return keys;
}

// The coin total above the card, so the count-up of a result can be watched.
void CoinTotal(RectTransform* root) {
    // It lies over the HUD's coin tab, which the backdrop darkens.
    CreateCoinTab(root, {.name = "coinTotal", .at = {-160, -30}, .ink = Color::Hex(0xFFC83D)});
}
}  // namespace DialogParts

namespace {
using namespace DialogParts;
using namespace UiKit;

// Particles drawn on the dialogs' canvas over the card, on real time so a slowed or paused battle
// does not hold them; `rt` is already placed.
ParticleSystem* OverTheCard(RectTransform* rt) {
    auto* ps = rt->gameObject()->AddComponent<ParticleSystem>();
    ps->drawSpace = DrawSpace::Canvas;
    ps->sortingLayer = DialogCanvasOrder;
    ps->sortingOrder = 1 << 28;
    ps->worldSpace = false;
    ps->useUnscaledTime = true;
    return ps;
}

GameObject* Confetti(const std::string& name, RectTransform* root, Vector2 anchor, float direction) {
    RectTransform* rt = RectTransform::Create(name, root);
    rt->SetAnchors(anchor).SetSizeDelta({10, 10});
    ParticleSystem* ps = OverTheCard(rt);
    ps->duration = 1.2f;
    ps->bursts = {{0, 70}, {0.35f, 40}};
    ps->maxParticles = 220;
    ps->startLifetime = 2.2f;
    ps->startSpeed = 900;
    ps->speedVariation = 0.45f;
    ps->direction = direction;
    ps->spread = 12;
    ps->gravity = 900;
    ps->drag = 0.9f;
    ps->startSize = 22;
    ps->endSize = 16;
    ps->shape = ParticleSystem::Shape::Square;
    ps->startColor = Color::Hex(0xFFC83D);
    ps->endColor = Color(0.9f, 0.22f, 0.27f, 0);
    rt->gameObject()->SetActive(false);
    return rt->gameObject();
}

// Empty slots with the earned stars on top, the middle one raised.
void Stars(WinDialog* dialog, RectTransform* card) {
    const float xs[3] = {-200, 0, 200}, ys[3] = {205, 240, 205}, sizes[3] = {170, 210, 170};
    for (int i = 0; i < 3; ++i) {
        RectTransform* slot =
            CreateImage(card, {.name = "starSlot" + std::to_string(i + 1), .sprite = "icon_star_empty", .hits = false});
        slot->SetAnchoredPosition({xs[i], ys[i]}).SetSizeDelta({sizes[i], sizes[i]});
        RectTransform* star =
            CreateImage(slot, {.name = "star" + std::to_string(i + 1), .sprite = "icon_star", .hits = false});
        star->Stretch();
        star->gameObject()->SetActive(false);
        dialog->stars.push_back(star->gameObject());
    }
}

// The shop key: its first child is the hint badge the affordable-weapon hint switches on, and
// sparks play around it while a weapon is affordable.
void ShopKey(WinDialog* dialog, RectTransform* card) {
    RectTransform* shopRt = CreateImage(card, {.name = "shopButton", .sprite = "button_blue"});
    shopRt->SetAnchoredPosition({-80, -300}).SetSizeDelta({130, 130});
    CreateBadge(shopRt, {.name = "shopHint",
                         .labelName = "mark",
                         .text = "!",
                         .at = {-10, -10},
                         .side = 46,
                         .fontSize = 36,
                         .active = false});
    RectTransform* shopIcon = CreateImage(shopRt, {.name = "icon", .sprite = "icon_shop", .hits = false});
    shopIcon->SetAnchoredPosition({0, 8}).SetSizeDelta({68, 68});
    dialog->shopButton = shopRt->gameObject()->AddComponent<Button>();
    RectTransform* sparkle = RectTransform::Create("shopBtnParticleEffect", card);
    sparkle->SetAnchoredPosition({-80, -300}).SetSizeDelta({10, 10});
    ParticleSystem* sparks = OverTheCard(sparkle);
    sparks->loop = true;
    sparks->rateOverTime = 14;
    sparks->emitRadius = 70;
    sparks->gravity = -40;
    sparks->startSpeed = 30;
    sparks->startSize = 14;
    sparks->endSize = 2;
    sparks->startLifetime = 0.8f;
    sparks->startColor = Color::Hex(0xFFF3B0);
    sparks->endColor = Color(1, 0.78f, 0.24f, 0);
    sparkle->gameObject()->SetActive(false);
    dialog->shopBtnParticleEffect = sparks;
}

void BuildWinDialog(GameplayUI* ui, RectTransform* canvas, GameObject* mainPanel, GameObject* mainPanel1) {
    DialogFrame f = Frame("winDialog", canvas, {980, 800}, "VICTORY!");
    auto* dialog = f.root->AddComponent<WinDialog>();
    RectTransform* card = f.card;
    Stars(dialog, card);
    CreateRewardRow(card, {.y = 30}).BindTo(*dialog);
    dialog->x2CoinButton =
        CreateButton(card, WideKey("x2CoinButton", "button_yellow", "icon_video", "x2 COINS", {-190, -150}));
    dialog->nextButton = CreateButton(card, WideKey("nextButton", "button", "icon_play", "NEXT", {190, -150}));
    ShopKey(dialog, card);
    dialog->rankingBtn = CreateButton(card, SquareKey("rankingBtn", "button_blue", "icon_leaderboard", {80, -300}));
    WatchReplayKey();

    CoinTotal(f.root->GetComponent<RectTransform>());
    // Two fountains in the room beside the card and a low burst under it: the confetti rise around
    // the card, never over its keys, at every screen shape.
    dialog->Par1 = Confetti("Par1", f.root->GetComponent<RectTransform>(), {0.05f, 0}, 93);
    dialog->Par2 = Confetti("Par2", f.root->GetComponent<RectTransform>(), {0.95f, 0}, 87);
    dialog->Par3 = Confetti("Par3", f.root->GetComponent<RectTransform>(), {0.5f, 0}, 90);
    if (auto* low = dialog->Par3->GetComponent<ParticleSystem>()) {
        low->startSpeed = 380;
        low->spread = 70;
    }
    dialog->MainPanel = mainPanel;
    dialog->MainPanel1 = mainPanel1;
    if (ui) ui->winDialog = dialog;
}

// The grey puff under a lost battle's card, played once it has grown in: clear of the card's
// words and keys.
ParticleSystem* Dust(RectTransform* root) {
    RectTransform* dust = RectTransform::Create("particleSystem", root);
    dust->SetAnchors({0.5f, 0.5f}).SetAnchoredPosition({0, -470}).SetSizeDelta({10, 10});
    ParticleSystem* ps = OverTheCard(dust);
    ps->playOnAwake = false;
    ps->bursts = {{0, 30}};
    ps->startSpeed = 200;
    ps->gravity = 300;
    ps->startSize = 16;
    ps->endSize = 4;
    ps->startLifetime = 1;
    ps->startColor = Color::Hex(0xB8BCC8);
    ps->endColor = Color(0.7f, 0.72f, 0.78f, 0);
    return ps;
}

void BuildLoseDialog(GameplayUI* ui, RectTransform* canvas, GameObject* mainPanel, GameObject* mainPanel1) {
    DialogFrame f = Frame("loseDialog", canvas, {980, 800}, "DEFEATED");
    auto* dialog = f.root->AddComponent<LoseDialog>();
    RectTransform* card = f.card;

    Text* earned = Label("earned", card, "COINS EARNED", 40, Muted);
    earned->rectTransform()->SetAnchors({0.5f, 0.5f}).SetAnchoredPosition({0, 225}).SetSizeDelta({700, 60});
    CreateRewardRow(card, {.y = 140}).BindTo(*dialog);

    BindLossKeys(*dialog, BuildLossKeys(card, -20, -220, "moreCoinButton", "refreshButton"),
                 &LoseDialog::moreCoinButton, &LoseDialog::refreshButton);
    // Home has no cue of its own in the dialog, so the button carries one.
    dialog->homeButton->gameObject()->AddComponent<SoundClickButton>();
    if (ui) dialog->homeButton->onClick.Subscribe(ui, &GameplayUI::GoMainMenu);

    CoinTotal(f.root->GetComponent<RectTransform>());
    dialog->particleSystem = Dust(f.root->GetComponent<RectTransform>());
    // The card's entrance ends with a puff of dust.
    f.effect->OnShowComplete.Subscribe(dialog, &LoseDialog::PlayParticle);
    dialog->MainPanel = mainPanel;
    dialog->MailPanel1 = mainPanel1;
    if (ui) ui->loseDialog = dialog;
}

}  // namespace

PauseDialog* DialogParts::BuildPauseDialog(RectTransform* canvas) {
    DialogFrame f = Frame("pauseDialog", canvas, {860, 700}, "PAUSED");
    auto* dialog = f.root->AddComponent<PauseDialog>();
    RectTransform* card = f.card;
    dialog->levelText = Label("levelText", card, "Level 1", 60, Ink);
    dialog->levelText->rectTransform()->SetAnchors({0.5f, 0.5f}).SetAnchoredPosition({0, 150}).SetSizeDelta({700, 90});
    dialog->resumeButton = CreateButton(card, {.name = "resumeButton",
                                               .sprite = "button",
                                               .icon = "icon_play",
                                               .caption = "RESUME",
                                               .at = {0, 10},
                                               .size = {420, 140}});
    dialog->ShopBtn = CreateButton(card, SquareKey("ShopBtn", "button_blue", "icon_shop", {-170, -180}));
    Button* home = CreateButton(card, SquareKey("homeButton", "button_blue", "icon_home", {0, -180}));
    home->gameObject()->AddComponent<SoundClickButton>();
    home->onClick.Subscribe(dialog, &PauseDialog::HomeClicked);
    dialog->RankingBtn = CreateButton(card, SquareKey("RankingBtn", "button_blue", "icon_leaderboard", {170, -180}));
    return dialog;
}

// Call it after the HUD is built: the GameplayUI, the progress bar, the coin tab and the pause key
// are all looked up here. A missing one raises no error, it is just left out of the wiring.
void BuildGameplayDialogs() {
    GameplayUI* ui = FindObjectOfType<GameplayUI>(true);
    // Created only when none is found, so an existing one is not doubled.
    if (!FindObjectOfType<ServicePlug>(true)) GameObject::Create("ServicePlug")->AddComponent<ServicePlug>();
    GameObject::Create("StackAddGoldController")->AddComponent<StackAddGoldController>();

    // The HUD's pause key and kill progress give way to a result; the scene's next load restores them.
    GameObject* pause = ui && ui->pauseButton ? ui->pauseButton->gameObject() : nullptr;
    GameObject* progress = GameObject::Find("HudCanvas/progressBar");

    // All three dialogs share this canvas, each with its own root and backdrop.
    Canvas* canvas = Canvas::Create("DialogCanvas", DialogCanvasOrder);
    BuildWinDialog(ui, canvas->rectTransform(), pause, progress);
    BuildLoseDialog(ui, canvas->rectTransform(), pause, progress);
    PauseDialog* pauseDialog = BuildPauseDialog(canvas->rectTransform());
    if (ui) ui->pauseDialog = pauseDialog;

    // The coin tab and the pause key wait above the screen until the fight begins.
    auto* drop = GameObject::Create("TopUIDrop")->AddComponent<TopUIDrop>();
    // The coin total that lies over the tab ends 30 + 110 = 140 units below the top edge, so a
    // shift of 200 clears the screen with 60 to spare.
    drop->moveDistance = 200;
    // These are paths from the canvas name down, so renaming a HUD object silently drops it from
    // the entrance.
    for (const char* name : {"HudCanvas/coinsTab", "HudCanvas/pauseButton"})
        if (GameObject* go = GameObject::Find(name))
            if (auto* rt = go->GetComponent<RectTransform>()) drop->tranforms.push_back(rt);
}
