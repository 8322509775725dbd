// The win, lose and pause dialogs of the battle on a canvas above the HUD, each a full-screen
// backdrop with a centred card, so every aspect from 4:3 to 21:9 shows the same card; plus the
// coin count-up controller and the drop-in of the HUD's coin tab and pause button.
#include "scenes/gameplay_dialogs.h"

#include <string>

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
#include "services/service_plug.h"
#include "ui/coins/coin_text.h"
#include "ui/coins/sound_click_button.h"
#include "ui/coins/stack_add_gold_controller.h"
#include "ui/coins/top_ui_drop.h"
#include "ui/dialogs/dialog_appear_effect.h"
#include "ui/dialogs/lose_dialog.h"
#include "ui/dialogs/pause_dialog.h"
#include "ui/dialogs/win_dialog.h"
#include "ui/hud/gameplay_ui.h"

namespace {
// The canvas gets this order, and the canvas-space particle systems below use the same number as
// their sortingLayer. Change it here only, so the effects keep sorting with the dialogs.
constexpr int DialogCanvasOrder = 20;  // above the HUD (5) and the intro banner (10)
const Color Ink = Color::Hex(0x2B2D42);
const Color Muted = Color::Hex(0x6C6F7D);
const Color White = Color::white();
const Color CoinInk = Color::Hex(0xC27C0E);

using SceneUi::Img;
using SceneUi::Label;
}  // namespace

namespace DialogParts {
void NoHit(RectTransform* rt) {
    // Only the image on this very object changes; children keep their setting, and a widget
    // without an Image is left as it is.
    if (auto* image = rt->gameObject()->GetComponent<Image>()) image->raycastTarget = false;
}

// A raised key with an icon at its left and a caption (or the icon alone when the caption is empty).
Button* KeyButton(const std::string& name, RectTransform* parent, const std::string& sprite, const std::string& icon,
                  const std::string& caption, Vector2 at, Vector2 size) {
    RectTransform* rt = Img(name, parent, sprite);
    rt->SetAnchoredPosition(at).SetSizeDelta(size);
    // Everything inside the key scales with its height: a key 130 high gets an icon of 67.6, one
    // 140 high gets 72.8.
    const float iconSize = size.y * 0.52f;
    if (caption.empty()) {
        RectTransform* glyph = Img("icon", rt, icon);
        // The icon sits slightly above the middle, by 7.8 units on a key 130 high.
        glyph->SetAnchoredPosition({0, size.y * 0.06f}).SetSizeDelta({iconSize, iconSize});
        NoHit(glyph);
    } else {
        if (!icon.empty()) {
            RectTransform* glyph = Img("icon", rt, icon);
            // The position is measured from the key's left edge, half a key height in: 65 units on
            // a key 130 high, whatever the width.
            glyph->SetAnchors({0, 0.5f})
                .SetAnchoredPosition({size.y * 0.5f, size.y * 0.06f})
                .SetSizeDelta({iconSize, iconSize});
            NoHit(glyph);
        }
        Text* text = Label("caption", rt, caption, size.y * 0.3f, White);
        // With an icon the caption's box starts 0.8 of the height from the left, so on a 340 by
        // 130 key it begins at 104 and has 236 units left. Without an icon it spans the whole key.
        text->rectTransform()->Stretch(icon.empty() ? 0 : size.y * 0.8f, 0, 0, -size.y * 0.12f);
    }
    // The Button goes on the key's own image, the one never passed to NoHit, so a press over the
    // icon still reaches the key.
    return rt->gameObject()->AddComponent<Button>();
}

// Builds the tree root > backdrop and content, with the light, the panel and the ribbon inside
// content. The order of creation matters: the backdrop comes before the content, and the light
// before the panel it shines out from behind.
DialogFrame Frame(const std::string& name, RectTransform* canvas, Vector2 cardSize, const std::string& title) {
    RectTransform* root = RectTransform::Create(name, canvas);
    root->Stretch();
    // Starts with zero alpha, and the effect below is given the image to darken. It is not passed
    // to NoHit, because it has to catch the clicks meant for the battle.
    RectTransform* black = Img("blackScreen", root, "white", Color(0, 0, 0, 0));
    black->Stretch();
    RectTransform* content = RectTransform::Create("content", root);
    content->SetSizeDelta(cardSize);
    RectTransform* light = Img("lightGo", content, "round", Color(1, 1, 1, 0.25f));
    // Centred on the card's top edge, as wide as the card and 0.6 as high: 980 by 588 for a card
    // 980 wide.
    light->SetAnchors({0.5f, 1}).SetAnchoredPosition({0, 0}).SetSizeDelta({cardSize.x, cardSize.x * 0.6f});
    NoHit(light);
    RectTransform* card = Img("card", content, "panel");
    card->Stretch();
    RectTransform* ribbon = Img("ribbon", content, "ribbon");
    // Hangs on the top edge, 10 units up, and stays narrower than the card: 842.8 units for a card
    // of 980.
    ribbon->SetAnchors({0.5f, 1}).SetAnchoredPosition({0, 10}).SetSizeDelta({cardSize.x * 0.86f, 190});
    NoHit(ribbon);
    Text* heading = Label("title", ribbon, title, 66, White);
    heading->rectTransform()->Stretch(0, 30, 0, 0);

    // The effect sits on the content rather than the root, so the card grows while the backdrop
    // keeps covering the full canvas.
    auto* effect = content->gameObject()->AddComponent<DialogAppearEffect>();
    effect->content = &content->transform();
    effect->blackScreen = black->gameObject()->GetComponent<Image>();
    effect->lightGo = light->gameObject();
    effect->scaleDuaration = 0.35f;
    // From here on the root is inactive, so the dialog component and the keys that callers add
    // join an inactive tree. Nothing shows until the root is activated.
    root->gameObject()->SetActive(false);
    // The returned card is the content object, not the panel image named "card". What callers add
    // to it therefore grows in together with the panel and the ribbon.
    return {root->gameObject(), content, effect};
}

// The coin total above the card, so the count-up of a result can be watched.
void CoinTotal(RectTransform* root) {
    // It lies over the HUD's coin tab, which the backdrop darkens.
    RectTransform* bar = Img("coinTotal", root, "panel_dark");
    // Same corner, offset and size as the coin tab in the endless HUD; move one and the other has
    // to follow. The parent is the dialog's root, so the total does not grow with the card.
    bar->SetAnchors({1, 1}).SetPivot({1, 1}).SetAnchoredPosition({-160, -30}).SetSizeDelta({330, 110});
    RectTransform* icon = Img("coinIcon", bar, "coin");
    icon->SetAnchors({0, 0.5f}).SetPivot({0, 0.5f}).SetAnchoredPosition({14, 0}).SetSizeDelta({82, 82});
    Text* total = Label("coinValueText", bar, "0", 50, Color::Hex(0xFFC83D), TextAnchor::MiddleRight);
    total->rectTransform()->Stretch(104, 0, 24, 0);
    total->gameObject()->AddComponent<CoinText>();
}

// Builds both rows at the same height and leaves both active. The caller hands them to its dialog,
// which has to show one at a time, since they overlap.
RewardRow Reward(RectTransform* card, float y) {
    RectTransform* last = RectTransform::Create("LastObj", card);
    last->SetAnchoredPosition({0, y}).SetSizeDelta({560, 130});
    RectTransform* coin = Img("coin", last, "coin");
    coin->SetAnchors({0, 0.5f}).SetAnchoredPosition({70, 0}).SetSizeDelta({110, 110});
    Text* amount = Label("coinText", last, "0", 96, CoinInk, TextAnchor::MiddleLeft);
    amount->rectTransform()->Stretch(150, 0, 0, 0);

    // Columns: coin, the single amount, "x2 =", the doubled total.
    RectTransform* doubled = RectTransform::Create("DoubleObj", card);
    doubled->SetAnchoredPosition({0, y}).SetSizeDelta({780, 130});
    RectTransform* coin2 = Img("coin", doubled, "coin");
    coin2->SetAnchors({0, 0.5f}).SetAnchoredPosition({55, 0}).SetSizeDelta({100, 100});
    Text* single = Label("lastCoinTxt", doubled, "0", 50, Muted, TextAnchor::MiddleLeft);
    // The insets split the 780 units into columns: the single amount from 120 to 320, "x2 =" from
    // 320 to 460, and the total from 475 to the right end. Widening one column means shifting its
    // neighbours.
    single->rectTransform()->Stretch(120, 0, 460, 0);
    Text* times = Label("times", doubled, "x2 =", 50, Muted);
    times->rectTransform()->Stretch(320, 0, 320, 0);
    Text* total = Label("DoubleCoinTxt", doubled, "0", 88, CoinInk, TextAnchor::MiddleLeft);
    total->rectTransform()->Stretch(475, 0, 0, 0);
    // The order must match the fields of RewardRow. The three texts share one type, so swapping
    // them would still compile and put amounts in the wrong labels.
    return {last->gameObject(), doubled->gameObject(), amount, single, total};
}
}  // namespace DialogParts

namespace {
using namespace DialogParts;

// Builds one confetti emitter at a relative point of the dialog's root. The direction is in
// degrees, with 90 pointing straight up.
GameObject* Confetti(const std::string& name, RectTransform* root, Vector2 anchor, float direction) {
    RectTransform* rt = RectTransform::Create(name, root);
    rt->SetAnchors(anchor).SetSizeDelta({10, 10});
    auto* ps = rt->gameObject()->AddComponent<ParticleSystem>();
    // In canvas space speeds and sizes are in canvas units, hence 900 here where the enemies'
    // blood uses world values below 10.
    ps->drawSpace = DrawSpace::Canvas;
    ps->sortingLayer = DialogCanvasOrder;
    ps->sortingOrder = 1 << 28;  // over the card
    ps->worldSpace = false;
    // Runs on unscaled time, so slowed or stopped game time does not hold the confetti back.
    ps->useUnscaledTime = true;
    ps->duration = 1.2f;
    ps->bursts = {{0, 70}, {0.35f, 40}};
    // One play emits 70 + 40 = 110 particles, so the cap leaves room for two plays at once.
    ps->maxParticles = 220;
    ps->startLifetime = 2.2f;
    ps->startSpeed = 900;
    ps->speedVariation = 0.45f;
    ps->direction = direction;
    ps->spread = 40;
    ps->gravity = 900;
    ps->drag = 0.9f;
    ps->startSize = 22;
    ps->endSize = 16;
    ps->shape = ParticleSystem::Shape::Square;
    ps->startColor = Color::Hex(0xFFC83D);
    ps->endColor = Color(0.9f, 0.22f, 0.27f, 0);
    // Stays inactive so that nothing bursts before the win is shown; activating the object is the
    // win dialog's part.
    rt->gameObject()->SetActive(false);
    return rt->gameObject();
}

// `ui` and both panels may be null: the dialog is built all the same, and without `ui` it is just
// not registered there.
void BuildWinDialog(GameplayUI* ui, RectTransform* canvas, GameObject* mainPanel, GameObject* mainPanel1) {
    DialogFrame f = Frame("winDialog", canvas, {980, 800}, "VICTORY!");
    auto* dialog = f.root->AddComponent<WinDialog>();
    RectTransform* card = f.card;

    // Stars: empty slots with the earned stars on top, the middle one raised.
    const float xs[3] = {-200, 0, 200}, ys[3] = {205, 240, 205}, sizes[3] = {170, 210, 170};
    // The slots nearly touch: the left one ends at -200 + 85 = -115 and the larger middle one
    // starts at -105, which leaves 10 units.
    for (int i = 0; i < 3; ++i) {
        RectTransform* slot = Img("starSlot" + std::to_string(i + 1), card, "icon_star_empty");
        slot->SetAnchoredPosition({xs[i], ys[i]}).SetSizeDelta({sizes[i], sizes[i]});
        NoHit(slot);
        RectTransform* star = Img("star" + std::to_string(i + 1), slot, "icon_star");
        // The star is a child of its slot and fills it, so it takes the slot's place and size
        // without numbers of its own.
        star->Stretch();
        NoHit(star);
        star->gameObject()->SetActive(false);
        // Pushed from left to right, so index 0 is the left star and index 1 the raised middle
        // one.
        dialog->stars.push_back(star->gameObject());
    }

    RewardRow reward = Reward(card, 30);
    dialog->coinText = reward.coinText;
    dialog->LastObj = reward.last;
    dialog->DoubleObj = reward.doubled;
    dialog->lastCoinTxt = reward.lastCoinTxt;
    dialog->DoubleCoinTxt = reward.doubleCoinTxt;

    dialog->x2CoinButton =
        KeyButton("x2CoinButton", card, "button_yellow", "icon_video", "x2 COINS", {-190, -150}, {340, 130});
    dialog->nextButton = KeyButton("nextButton", card, "button", "icon_play", "NEXT", {190, -150}, {340, 130});

    // The shop key: its first child is the hint badge the affordable-weapon hint switches on.
    RectTransform* shopRt = Img("shopButton", card, "button_blue");
    shopRt->SetAnchoredPosition({-80, -300}).SetSizeDelta({130, 130});
    // Must be created before the icon to be the first child. KeyButton would put its icon there,
    // so this key is assembled by hand.
    RectTransform* badge = Img("shopHint", shopRt, "round", Color::white());
    badge->SetAnchors({1, 1}).SetAnchoredPosition({-10, -10}).SetSizeDelta({46, 46});
    badge->gameObject()->GetComponent<Image>()->color = Color::Hex(0xE63946);
    NoHit(badge);
    Label("mark", badge, "!", 36, White);
    badge->gameObject()->SetActive(false);
    RectTransform* shopIcon = Img("icon", shopRt, "icon_shop");
    // KeyButton's proportions rounded for a height of 130: 0.06 gives 7.8 and 0.52 gives 67.6, so
    // the key matches its neighbour.
    shopIcon->SetAnchoredPosition({0, 8}).SetSizeDelta({68, 68});
    NoHit(shopIcon);
    dialog->shopButton = shopRt->gameObject()->AddComponent<Button>();
    RectTransform* sparkle = RectTransform::Create("shopBtnParticleEffect", card);
    // A sibling of the shop key at the same position, which leaves the key's child order alone;
    // moving the key means moving this too.
    sparkle->SetAnchoredPosition({-80, -300}).SetSizeDelta({10, 10});
    auto* sparks = sparkle->gameObject()->AddComponent<ParticleSystem>();
    sparks->drawSpace = DrawSpace::Canvas;
    sparks->sortingLayer = DialogCanvasOrder;
    sparks->sortingOrder = 1 << 28;
    sparks->worldSpace = false;
    sparks->useUnscaledTime = true;
    sparks->loop = true;
    // With a lifetime of 0.8 seconds, 14 a second keeps about 11 sparks alive at a time.
    sparks->rateOverTime = 14;
    sparks->emitRadius = 70;
    // Negative gravity lets the sparks drift upwards.
    sparks->gravity = -40;
    sparks->startSpeed = 30;
    sparks->startSize = 14;
    sparks->endSize = 2;
    sparks->startLifetime = 0.8f;
    sparks->startColor = Color::Hex(0xFFF3B0);
    sparks->endColor = Color(1, 0.78f, 0.24f, 0);
    sparkle->gameObject()->SetActive(false);
    dialog->shopBtnParticleEffect = sparks;

    dialog->rankingBtn = KeyButton("rankingBtn", card, "button_blue", "icon_leaderboard", "", {80, -300}, {130, 130});

    CoinTotal(f.root->GetComponent<RectTransform>());
    // The outer two stand at 10% and 90% of the width on the bottom edge and lean 25 degrees
    // inwards from the vertical (65 and 115), while the third fires straight up from the middle.
    dialog->Par1 = Confetti("Par1", f.root->GetComponent<RectTransform>(), {0.1f, 0}, 65);
    dialog->Par2 = Confetti("Par2", f.root->GetComponent<RectTransform>(), {0.9f, 0}, 115);
    dialog->Par3 = Confetti("Par3", f.root->GetComponent<RectTransform>(), {0.5f, 0}, 90);
    dialog->MainPanel = mainPanel;
    dialog->MainPanel1 = mainPanel1;
    if (ui) ui->winDialog = dialog;
}

// Follows the win dialog's pattern, including the tolerance for a null `ui`, with a revive key and
// a dust puff in place of stars and confetti.
void BuildLoseDialog(GameplayUI* ui, RectTransform* canvas, GameObject* mainPanel, GameObject* mainPanel1) {
    DialogFrame f = Frame("loseDialog", canvas, {980, 800}, "DEFEATED");
    auto* dialog = f.root->AddComponent<LoseDialog>();
    RectTransform* card = f.card;

    Text* earned = Label("earned", card, "COINS EARNED", 40, Muted);
    earned->rectTransform()->SetAnchors({0.5f, 0.5f}).SetAnchoredPosition({0, 225}).SetSizeDelta({700, 60});
    RewardRow reward = Reward(card, 140);
    dialog->coinText = reward.coinText;
    dialog->LastObj = reward.last;
    dialog->DoubleObj = reward.doubled;
    dialog->lastCoinTxt = reward.lastCoinTxt;
    dialog->DoubleCoinTxt = reward.doubleCoinTxt;

    dialog->reviveButton = KeyButton("reviveButton", card, "button", "icon_video", "REVIVE", {-190, -20}, {340, 130});
    dialog->moreCoinButton =
        KeyButton("moreCoinButton", card, "button_yellow", "icon_video", "x2 COINS", {190, -20}, {340, 130});
    // The four keys stand 160 apart and are 130 wide, which leaves gaps of 30 and keeps the row
    // centred on the card.
    dialog->refreshButton = KeyButton("refreshButton", card, "button_red", "icon_replay", "", {-240, -220}, {130, 130});
    dialog->homeButton = KeyButton("homeButton", card, "button_blue", "icon_home", "", {-80, -220}, {130, 130});
    dialog->shopButton = KeyButton("shopButton", card, "button_blue", "icon_shop", "", {80, -220}, {130, 130});
    dialog->rankingBtn = KeyButton("rankingBtn", card, "button_blue", "icon_leaderboard", "", {240, -220}, {130, 130});
    // Home has no cue of its own in the dialog, so the button carries one.
    dialog->homeButton->gameObject()->AddComponent<SoundClickButton>();
    // Without a `ui` the home key is still built, but nothing is subscribed to it here.
    if (ui) dialog->homeButton->onClick.Subscribe(ui, &GameplayUI::GoMainMenu);

    CoinTotal(f.root->GetComponent<RectTransform>());
    RectTransform* dust = RectTransform::Create("particleSystem", f.root->GetComponent<RectTransform>());
    dust->SetAnchors({0.5f, 0.5f}).SetAnchoredPosition({0, 260}).SetSizeDelta({10, 10});
    auto* ps = dust->gameObject()->AddComponent<ParticleSystem>();
    ps->drawSpace = DrawSpace::Canvas;
    ps->sortingLayer = DialogCanvasOrder;
    ps->sortingOrder = 1 << 28;
    ps->worldSpace = false;
    ps->useUnscaledTime = true;
    // Unlike the confetti, this object stays active, so it must not play by itself when the dialog
    // opens; PlayParticle is called once the entrance is complete.
    ps->playOnAwake = false;
    ps->bursts = {{0, 30}};
    ps->startSpeed = 300;
    ps->gravity = 300;
    ps->startSize = 16;
    ps->endSize = 4;
    ps->startLifetime = 1;
    ps->startColor = Color::Hex(0xB8BCC8);
    ps->endColor = Color(0.7f, 0.72f, 0.78f, 0);
    dialog->particleSystem = ps;
    // The card's entrance ends with a puff of dust.
    f.effect->OnShowComplete.Subscribe(dialog, &LoseDialog::PlayParticle);
    dialog->MainPanel = mainPanel;
    // Takes the second panel, as MainPanel1 does in the win dialog.
    dialog->MailPanel1 = mainPanel1;
    if (ui) ui->loseDialog = dialog;
}

}  // namespace

// The endless scene reuses this panel and rearranges it. It reaches the card as the parent of
// resumeButton and finds "ShopBtn", "homeButton" and "RankingBtn" by name, so those names and
// their place directly under the card must stay.
PauseDialog* DialogParts::BuildPauseDialog(RectTransform* canvas) {
    DialogFrame f = Frame("pauseDialog", canvas, {860, 700}, "PAUSED");
    auto* dialog = f.root->AddComponent<PauseDialog>();
    RectTransform* card = f.card;
    // The endless scene turns this label into its wave counter and then sets the dialog's pointer
    // to null, so levelText cannot be taken for granted after building.
    dialog->levelText = Label("levelText", card, "Level 1", 60, Ink);
    dialog->levelText->rectTransform()->SetAnchors({0.5f, 0.5f}).SetAnchoredPosition({0, 150}).SetSizeDelta({700, 90});
    dialog->resumeButton = KeyButton("resumeButton", card, "button", "icon_play", "RESUME", {0, 10}, {420, 140});
    dialog->ShopBtn = KeyButton("ShopBtn", card, "button_blue", "icon_shop", "", {-170, -180}, {130, 130});
    // The dialog keeps no pointer to this key; it is reachable only by its object name.
    Button* home = KeyButton("homeButton", card, "button_blue", "icon_home", "", {0, -180}, {130, 130});
    home->gameObject()->AddComponent<SoundClickButton>();
    home->onClick.Subscribe(dialog, &PauseDialog::HomeClicked);
    dialog->RankingBtn = KeyButton("RankingBtn", card, "button_blue", "icon_leaderboard", "", {170, -180}, {130, 130});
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
