// The endless scene: the adventure's street, fighter and enemies without levels. Its HUD holds the
// pause key, the coin tab, the run's wave and the best wave; the "WAVE n" banner and the intro label
// sit above it, the pause and result dialogs above everything.
#include <string>

#include "battle/camera_follow.h"
#include "battle/enemy_manager.h"
#include "battle/enemy_manager_data.h"
#include "battle/input_manager.h"
#include "battle/player.h"
#include "battle/slow_motion_manager.h"
#include "endless/endless_dialog.h"
#include "endless/endless_scene_controller.h"
#include "endless/endless_ui.h"
#include "endless/endless_wave_label.h"
#include "platform/animation/animator.h"
#include "platform/animation/skeleton_animation.h"
#include "platform/app/resources.h"
#include "platform/app/scene_manager.h"
#include "platform/camera/camera.h"
#include "platform/object/game_object.h"
#include "platform/object/world.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "scenes/dialog_parts.h"
#include "scenes/endless_scene.h"
#include "scenes/gameplay_hud.h"
#include "scenes/gameplay_scene.h"
#include "scenes/loading_curtain.h"
#include "scenes/skill_slots_builder.h"
#include "scenes/ui_builders.h"
#include "scenes/ui_kit/button_def.h"
#include "scenes/ui_kit/coin_tab_def.h"
#include "scenes/ui_kit/image_def.h"
#include "scenes/ui_kit/reward_row_def.h"
#include "services/service_plug.h"
#include "ui/coins/sound_click_button.h"
#include "ui/coins/top_ui_drop.h"
#include "ui/dialogs/pause_dialog.h"

namespace {
constexpr int HudOrder = 5;
constexpr int BannerOrder = 10;  // the wave banner and the intro label, over the HUD
constexpr int DialogOrder = 20;
const Color HudInk = Color::white();
const Color HudGold = Color::Hex(0xF2C14E);
const Color Muted = Color::Hex(0x6C6F7D);

using SceneUi::Img;
using SceneUi::Label;
using UiKit::CreateButton;
using UiKit::CreateCoinTab;
using UiKit::CreateImage;
using UiKit::CreateRewardRow;

// The street: camera, fighter, the enemy waves, slow motion and taps.
Player* BuildStreet() {
    EnemyManagerData::GetOrCreate();
    BuildStreetCamera();

    // The scene carries its own manager, as every scene may; the one made at start-up stays.
    if (const Template* sound = Resources::LoadTemplate("Managers/SoundManager")) Instantiate(*sound);
    GameObject::Create("SlowMotionManager")->AddComponent<SlowMotionManager>();
    GameObject::Create("InputManager")->AddComponent<InputManager>();

    auto* player = BuildBattleFighter(nullptr)->gameObject()->GetComponent<Player>();
    player->SetEnabled(false);  // the run switches it on when it starts

    auto* em = GameObject::Create("EnemyManager")->AddComponent<EnemyManager>();
    em->enemyD1Template = Resources::LoadTemplate("Enemies/EnemyD1");
    em->enemyD2Template = Resources::LoadTemplate("Enemies/EnemyD2");
    em->enemyD3Template = Resources::LoadTemplate("Enemies/EnemyD3");
    BuildBattleCamera();
    BuildBattleScenery();
    return player;
}

// A dark tab with a caption and a wave number, kept current.
RectTransform* WaveTab(const std::string& name, RectTransform* parent, EndlessWaveLabel::Shows shows,
                       const std::string& caption, Color ink) {
    RectTransform* tab = Img(name, parent, "panel_dark");
    Text* text = Label("text", tab, caption, 44, ink, TextAnchor::MiddleLeft);
    text->rectTransform()->Stretch(24, 0, 16, 0);
    auto* label = tab->gameObject()->AddComponent<EndlessWaveLabel>();
    label->label = text;
    label->shows = shows;
    label->caption = caption;
    return tab;
}

struct Hud {
    Button* pause;
    RectTransform* coins;
    GameObject* waves;  // the run's wave and the best wave
};

// Top bar: the waves at the left, coins and pause at the right, anchored to the corners so every
// aspect ratio keeps them at the screen's edges.
Hud BuildHud() {
    RectTransform* root = Canvas::Create("HudCanvas", HudOrder)->rectTransform();
    RectTransform* waves = RectTransform::Create("waveTabs", root);
    waves->SetAnchors({0, 1}).SetPivot({0, 1}).SetAnchoredPosition({30, -30}).SetSizeDelta({340, 200});
    WaveTab("runWave", waves, EndlessWaveLabel::Shows::RunWave, "WAVE ", HudInk)
        ->SetAnchors({0, 1})
        .SetPivot({0, 1})
        .SetSizeDelta({340, 100});
    WaveTab("bestWave", waves, EndlessWaveLabel::Shows::BestWave, "BEST ", HudGold)
        ->SetAnchors({0, 1})
        .SetPivot({0, 1})
        .SetAnchoredPosition({0, -112})
        .SetSizeDelta({340, 76});

    Button* pause = CreateButton(root, {.name = "pauseButton",
                                        .icon = "icon_pause",
                                        .anchor = {1, 1},
                                        .pivot = {1, 1},
                                        .at = {-30, -30},
                                        .size = {110, 110},
                                        .iconInset = 22});
    RectTransform* coins = CreateCoinTab(root, {.at = {-160, -30}, .ink = HudInk}).rt;
    // Above the "WAVE n" banner (from 131 canvas units under the top), the caption below it.
    BuildSkillSlots(root, {.top = 12, .captionGap = 190});
    return {pause, coins, waves->gameObject()};
}

// A label that pops in, holds and shrinks away each time its trigger "On" is set.
Animator* PopAnimator(RectTransform* rt, float hold) {
    auto* animator = rt->gameObject()->AddComponent<Animator>();
    animator->AddState("Hidden").AddChannel("scale", Channels::Scale(rt->transform()), {{0, 0}});
    animator->AddState("Pop").AddChannel("scale", Channels::Scale(rt->transform()),
                                         {{0, 0, Ease::OutBack}, {0.25f, 1}, {0.25f + hold, 1}, {0.45f + hold, 0}});
    animator->AddTrigger("On");
    animator->AddTransition("", "Pop").WhenTrigger("On");
    return animator;
}

struct Banners {
    Text* waveText;
    Animator* ready;
    GameObject* wave;  // the banner object, parent of waveText
};

// The "WAVE n" banner high in the middle and the intro label below it: both may show at once, as
// the first wave starts while "GET READY" is still up.
Banners BuildBanners() {
    RectTransform* root = Canvas::Create("BannerCanvas", BannerOrder)->rectTransform();
    RectTransform* banner = RectTransform::Create("waveBanner", root);
    banner->SetAnchors({0.5f, 0.8f}).SetSizeDelta({900, 170});
    RectTransform* ribbon = CreateImage(banner, {.name = "ribbon", .sprite = "ribbon", .hits = false});
    ribbon->Stretch();
    Text* waveText = Label("waveText", banner, "", 96, HudInk);
    waveText->rectTransform()->Stretch(0, 24, 0, 0);
    PopAnimator(banner, 1.1f);

    RectTransform* ready = RectTransform::Create("ReadyText", root);
    ready->SetAnchors({0.5f, 0.55f}).SetSizeDelta({1200, 200});
    auto* readyText = ready->gameObject()->AddComponent<Text>();
    readyText->fontSize = 140;
    readyText->color = HudInk;
    return {waveText, PopAnimator(ready, 0.95f), banner->gameObject()};
}

// The pause panel of the battle, with the HUD's replay key beside its home key and the run's wave
// where the battle shows its level.
PauseDialog* BuildPause(RectTransform* canvas, EndlessUI* ui) {
    PauseDialog* dialog = DialogParts::BuildPauseDialog(canvas);
    RectTransform* card = dialog->resumeButton->transform().parent()->gameObject()->GetComponent<RectTransform>();
    if (dialog->levelText) {
        auto* wave = dialog->levelText->gameObject()->AddComponent<EndlessWaveLabel>();
        wave->label = dialog->levelText;
        wave->shows = EndlessWaveLabel::Shows::RunWave;
        wave->caption = "WAVE ";
        dialog->levelText = nullptr;  // not the adventure's level
    }
    const float xs[4] = {-240, -80, 80, 240};
    const char* keys[3] = {"ShopBtn", "homeButton", "RankingBtn"};
    for (int i = 0; i < 3; ++i)
        if (Transform* key = card->transform().Find(keys[i]))
            key->gameObject()->GetComponent<RectTransform>()->SetAnchoredPosition({xs[i + 1], -180});
    Button* replay =
        CreateButton(card, DialogParts::SquareKey("replayButton", "button_red", "icon_replay", {xs[0], -180}));
    replay->gameObject()->AddComponent<SoundClickButton>();
    replay->onClick.Subscribe(ui, &EndlessUI::Replay);
    return dialog;
}

void BuildEndless() {
    Player* player = BuildStreet();
    Hud hud = BuildHud();
    Banners banners = BuildBanners();

    auto* ui = GameObject::Create("EndlessUI")->AddComponent<EndlessUI>();
    ui->pauseButton = hud.pause;
    if (!FindObjectOfType<ServicePlug>(true)) GameObject::Create("ServicePlug")->AddComponent<ServicePlug>();
    RectTransform* dialogs = Canvas::Create("DialogCanvas", DialogOrder)->rectTransform();
    ui->pauseDialog = BuildPause(dialogs, ui);
    EndlessDialog* result = BuildEndlessResult(dialogs);
    ui->endlessDialog = result;
    BuildLoadingCurtain(true);  // the menu's curtain draws back over the street
    // The HUD's keys and labels give way to the result.
    result->MainPanel = hud.pause->gameObject();
    result->MainPanel1 = banners.wave;
    result->MainPanel2 = hud.waves;

    // The coin tab and the pause key wait above the screen until the run begins.
    auto* drop = GameObject::Create("TopUIDrop")->AddComponent<TopUIDrop>();
    drop->moveDistance = 200;
    drop->tranforms.push_back(hud.coins);
    drop->tranforms.push_back(hud.pause->gameObject()->GetComponent<RectTransform>());

    // Made last: it finds the fighter and the enemy manager when it is created.
    auto* controller = GameObject::Create("EndlessSceneController")->AddComponent<EndlessSceneController>();
    controller->player = player;
    controller->waveText = banners.waveText;
    controller->endlessDialog = result;
    controller->ReadyAnimator = banners.ready;
    ui->sceneController = controller;
}

static const SceneRegistrar registrar("Endless", &BuildEndless);
}  // namespace

EndlessDialog* BuildEndlessResult(RectTransform* canvas) {
    DialogParts::DialogFrame f = DialogParts::Frame("endlessDialog", canvas, {980, 860}, "GAME OVER");
    auto* dialog = f.root->AddComponent<EndlessDialog>();
    RectTransform* card = f.card;

    auto waveLine = [card](const char* name, EndlessWaveLabel::Shows shows, const char* caption, float y, Color ink) {
        Text* text = Label(name, card, caption, 46, ink);
        text->rectTransform()->SetAnchors({0.5f, 0.5f}).SetAnchoredPosition({0, y}).SetSizeDelta({700, 64});
        auto* label = text->gameObject()->AddComponent<EndlessWaveLabel>();
        label->label = text;
        label->shows = shows;
        label->caption = caption;
    };
    waveLine("reachedWave", EndlessWaveLabel::Shows::RunWave, "WAVE REACHED ", 270, Color::Hex(0x2B2D42));
    waveLine("bestWave", EndlessWaveLabel::Shows::BestWave, "BEST WAVE ", 210, Muted);

    CreateRewardRow(card, {.y = 100}).BindTo(*dialog);

    DialogParts::BindLossKeys(*dialog, DialogParts::BuildLossKeys(card, -60, -250, "x2Button", "replayButton"),
                              &EndlessDialog::x2Button, &EndlessDialog::replayButton);
    // The ways out have no cue of their own in the dialog, so their keys carry one.
    for (Button* key : {dialog->replayButton.get(), dialog->homeButton.get(), dialog->shopButton.get()})
        key->gameObject()->AddComponent<SoundClickButton>();
    DialogParts::CoinTotal(f.root->GetComponent<RectTransform>());
    return dialog;
}
