// The battle's camera rig and shakes, the HUD widgets, the backdrop of the day with its weather and
// the debug overlay, hung on the objects the level flow has already made.
#include "scenes/gameplay_hud.h"

#include <string>

#include "art/street_layout.h"
#include "battle/battle_street.h"
#include "battle/camera_follow.h"
#include "battle/camera_rig_manager.h"
#include "battle/player.h"
#include "battle/scenery/background_controller.h"
#include "battle/scenery/cs_rotate.h"
#include "battle/scenery/ground_controller.h"
#include "battle/scenery/scroll_background.h"
#include "battle/scenery/street_lamps.h"
#include "battle/slow_motion_manager.h"
#include "core/level_manager.h"
#include "dev/test_gui.h"
#include "platform/app/app_options.h"
#include "platform/camera/camera.h"
#include "platform/camera/camera_rig.h"
#include "platform/camera/camera_shake.h"
#include "platform/object/game_object.h"
#include "platform/object/world.h"
#include "platform/render/particle_system.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "scenes/setting_panel_builder.h"
#include "scenes/skill_slots_builder.h"
#include "scenes/ui_builders.h"
#include "scenes/ui_kit/button_def.h"
#include "scenes/ui_kit/coin_tab_def.h"
#include "scenes/ui_kit/digits_def.h"
#include "scenes/ui_kit/image_def.h"
#include "ui/hud/bonus_cash.h"
#include "ui/hud/gameplay_ui.h"
#include "ui/hud/progress_bar.h"
#include "ui/hud/soul_text.h"
#include "ui/hud/stage_number.h"
#include "ui/hud/wave_sign_ui.h"

namespace {
using BattleStreet::GroundY;
// The street drawings are a 16:9 box whose pavement edge sits at -0.2 of its height; this box
// covers the battle camera's view (size 19 around y = 8.85) with room for shakes.
constexpr float StreetHeight = 56;
constexpr float StreetWidth = StreetHeight * 16 / 9;
constexpr float StreetCentreY = GroundY + 0.2f * StreetHeight;

const Color HudInk = Color::Hex(0xFFFFFF);
const Color HudGold = Color::Hex(0xF2C14E);

// --- Camera -----------------------------------------------------------------------------------

// A shake of the camera with its one preset; the rest of the preset keeps its defaults.
CameraShake* AddShake(GameObject* cam, const char* name, Vector2 strength, float duration, int vibrato,
                      Vector3 rotation = {}) {
    auto* shake = cam->AddComponent<CameraShake>();
    ShakePreset preset;
    preset.Name = name;
    preset.Strength = strength;
    preset.Duration = duration;
    preset.Vibrato = vibrato;
    preset.Rotation = rotation;
    shake->ShakePresets.push_back(preset);
    return shake;
}

void BuildCamera() {
    GameObject* cam = GameObject::Find("Main Camera");
    if (!cam) return;
    auto* rig = cam->AddComponent<CameraRig>();
    // The fight plays along the street: the camera follows the fighter sideways only.
    rig->FollowVertical = false;
    rig->HorizontalFollowSmoothness = 0.25f;

    CameraShake* recovery = AddShake(cam, "recovery", {0.6f, 0.6f}, 0.3f, 6);
    CameraShake* dead = AddShake(cam, "dead", {1.4f, 1.0f}, 0.35f, 10, {0, 0, 1.5f});

    if (auto* follow = cam->GetComponent<CameraFollow>()) {
        follow->recoveryShakeCam = recovery;
        follow->deadShakeCam = dead;
    }
    cam->AddComponent<CameraRigManager>();

    if (auto* slow = FindObjectOfType<SlowMotionManager>(true)) {
        slow->cameraMain = cam->GetComponent<Camera>();
        slow->CheckBetweenSlows = 0.5f;
        slow->timeScaleSlow = 0.4f;
        slow->timeScalee = 1;
        slow->EaseType = Ease::OutQuad;
    }
}

// --- Scenery ----------------------------------------------------------------------------------

// How the street looks at each hour: night drawing from 20:00 to 5:59, day otherwise, warmed at
// dawn and dusk.
struct HourLook {
    const char* sprite;
    Color tint;
};
HourLook LookOfHour(int hour) {
    if (hour >= 20 || hour < 6) return {"street_night_bare", Color::white()};
    if (hour < 8) return {"street_day_bare", Color::Hex(0xF4C9A8)};
    if (hour >= 18) return {"street_day_bare", Color::Hex(0xF0B48C)};
    return {"street_day_bare", Color::white()};
}

// A wrapping group of three copies of a drawing side by side.
GameObject* BuildScrollGroup(const std::string& name, Transform* parent, const std::string& sprite, Color tint,
                             float width, float height, float centreY, float speed, int layer) {
    GameObject* group = GameObject::Create(name, parent);
    for (int i = 0; i < 3; ++i) {
        GameObject* l = GameObject::Create(name + "_layer" + std::to_string(i), &group->transform());
        l->transform().SetPosition({(i - 1) * width, 0, 0});
        GameObject* art = GameObject::Create("art", &l->transform());
        art->transform().SetLocalPosition({0, centreY, 0});
        auto* s = art->AddComponent<SpriteRenderer>();
        s->sprite = sprite;
        s->size = {width + 0.05f, height};  // a hair wider so neighbours never show a seam
        s->color = tint;
        s->sortingLayer = layer;
    }
    auto* scroll = group->AddComponent<ScrollBackground>();
    scroll->backgroundSize = width;
    scroll->paralaxSpeed = speed;
    scroll->viewZone = width * 0.36f;
    return group;
}

GameObject* Precipitation(const std::string& name, Transform* parent, bool snow, float rate) {
    GameObject* go = GameObject::Create(name, parent, false);
    go->transform().SetLocalPosition({0, 34, 10});
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->loop = true;
    ps->duration = 1;
    ps->rateOverTime = rate;
    ps->maxParticles = 600;
    ps->emitRadius = 60;
    ps->direction = snow ? -90.f : -100.f;
    ps->spread = snow ? 30.f : 4.f;
    ps->startSpeed = snow ? 4.f : 38.f;
    ps->gravity = snow ? 0.5f : 0.f;
    ps->startLifetime = snow ? 8.f : 1.6f;
    ps->lifetimeVariation = 0.2f;
    ps->startSize = snow ? 0.35f : 0.9f;
    ps->endSize = snow ? 0.3f : 0.9f;
    ps->shape = snow ? ParticleSystem::Shape::Circle : ParticleSystem::Shape::Spark;
    ps->startColor = snow ? Color(1, 1, 1, 0.85f) : Color(0.75f, 0.82f, 1, 0.55f);
    ps->endColor = snow ? Color(1, 1, 1, 0.6f) : Color(0.75f, 0.82f, 1, 0.35f);
    ps->worldSpace = false;  // the shower moves with the camera it hangs on
    ps->sortingLayer = 5;
    return go;
}

void BuildScenery() {
    // The flat placeholder street gives way to the drawn backdrop.
    if (GameObject* street = GameObject::Find("Street")) street->SetActive(false);

    GameObject* root = GameObject::Create("Background");
    root->AddComponent<GroundController>();
    auto* backdrop = root->AddComponent<BackgroundController>();
    // One backdrop per hour of the day, so the hour picks its own look.
    for (int hour = 0; hour < 24; ++hour) {
        const HourLook look = LookOfHour(hour);
        // The street stays put in the world (the fighters stand on it); it only wraps.
        backdrop->backgrounds.push_back(BuildScrollGroup("street_" + std::to_string(hour), &root->transform(),
                                                         look.sprite, look.tint, StreetWidth, StreetHeight,
                                                         StreetCentreY, 0, -9));
    }

    // The lamps stand on their own, every half street (where the street drawing would have them),
    // so they can keep clear of the fighter.
    auto* lamps = GameObject::Create("streetLamps", &root->transform())->AddComponent<StreetLamps>();
    const Vector2 lo = StreetLayout::LampBoxMin, hi = StreetLayout::LampBoxMax;
    lamps->Spacing = StreetWidth * (StreetLayout::LampX[1] - StreetLayout::LampX[0]);
    lamps->FirstX = StreetLayout::LampX[0] * StreetWidth;
    lamps->LampSize = {(hi.x - lo.x) * StreetWidth, (hi.y - lo.y) * StreetHeight};
    lamps->Offset = {(lo.x + hi.x) * 0.5f * StreetWidth, ((lo.y + hi.y) * 0.5f - StreetLayout::Curb) * StreetHeight};
    lamps->FootY = GroundY;
    lamps->SpanLeft = 0.005f * StreetWidth;
    lamps->SpanRight = 0.045f * StreetWidth;  // the arm and its bulb
    lamps->backdrop = backdrop;
    for (int i = 0; i < 4; ++i) {  // enough for the widest screen
        auto* lamp =
            GameObject::Create("lamp" + std::to_string(i), &lamps->transform())->AddComponent<SpriteRenderer>();
        lamp->size = lamps->LampSize;
        lamp->sortingLayer = -9;  // with the street, drawn just after it
        lamp->sortingOrder = 1;
        lamps->lamps.push_back(lamp);
    }

    GameObject* cam = GameObject::Find("Main Camera");
    GameObject* weather = GameObject::Create("weather", cam ? &cam->transform() : nullptr);
    weather->transform().SetLocalPosition({0, 0, 10});
    Transform* w = &weather->transform();
    Precipitation("rain", w, false, 220);
    Precipitation("heavyRain", w, false, 420);
    Precipitation("snow", w, true, 40);
    Precipitation("lightSnow", w, true, 15);
    GameObject* fog = GameObject::Create("fog", w, false);
    fog->transform().SetLocalPosition({0, -6, 0});
    auto* fogSprite = fog->AddComponent<SpriteRenderer>();
    fogSprite->sprite = "weather_fog";
    fogSprite->size = {110, 30};
    fogSprite->color = Color(1, 1, 1, 0.55f);
    fogSprite->sortingLayer = 5;
    // Clear skies four times in nine.
    for (int i = 0; i < 4; ++i) GameObject::Create("clear" + std::to_string(i), w, false);
    backdrop->weather = weather;
}

// --- HUD --------------------------------------------------------------------------------------

using SceneUi::Label;
using UiKit::CreateButton;
using UiKit::CreateImage;

// A plain tinted panel of the HUD.
RectTransform* Panel(const std::string& name, RectTransform* parent, const std::string& sprite, Color color) {
    return CreateImage(parent, {.name = name, .sprite = sprite, .color = color});
}

// A blue key in a corner of the HUD with its icon filling it but a margin.
UiKit::ButtonDef CornerKey(const std::string& name, const std::string& icon, Vector2 corner, Vector2 at) {
    return {
        .name = name, .icon = icon, .anchor = corner, .pivot = corner, .at = at, .size = {110, 110}, .iconInset = 22};
}

// Left: back, level, souls.
void LevelAndSouls(GameplayUI* ui, RectTransform* root) {
    Button* back = CreateButton(root, CornerKey("backButton", "icon_back", {0, 1}, {30, -30}));
    if (ui) {
        back->onClick.Subscribe(ui, &GameplayUI::BackButtonClick);
        ui->backButtonGo = back->gameObject();
    }

    RectTransform* stage = Panel("StageNumber", root, "panel_dark", Color::white());
    stage->SetAnchors({0, 1}).SetPivot({0, 1}).SetAnchoredPosition({160, -30}).SetSizeDelta({250, 110});
    Text* levelWord = Label("levelWord", stage, "LEVEL", 30, HudGold, TextAnchor::MiddleLeft);
    // The word's box ends where the tens digit begins, so a large text size shrinks it short of it.
    levelWord->rectTransform()->Stretch(20, 0, 126, 0);
    UiKit::CreateDigits(stage, {.anchor = {1, 0.5f}, .pivot = {1, 0.5f}, .tensAt = {-70, 0}, .unitsAt = {-16, 0}})
        ->SetNumber(LevelManager::ChoiceLevel() % 100);

    RectTransform* souls = Panel("SoulCounter", root, "panel_dark", Color::white());
    souls->SetAnchors({0, 1}).SetPivot({0, 1}).SetAnchoredPosition({30, -156}).SetSizeDelta({380, 76});
    Text* soulWord = Label("soulWord", souls, "SOULS", 32, HudGold, TextAnchor::MiddleLeft);
    soulWord->rectTransform()->Stretch(20, 0, 180, 0);
    Text* soulValue = Label("soulText", souls, "0", 44, HudInk, TextAnchor::MiddleRight);
    soulValue->rectTransform()->Stretch(150, 0, 22, 0);
    soulValue->gameObject()->AddComponent<SoulText>();
}

// Middle: kill progress.
void KillProgress(RectTransform* root) {
    RectTransform* barRt = Panel("progressBar", root, "bar_back", Color::white());
    barRt->SetAnchors({0.5f, 1}).SetPivot({0.5f, 1}).SetAnchoredPosition({30, -52}).SetSizeDelta({620, 52});
    RectTransform* fillArea = RectTransform::Create("Fill Area", barRt);
    fillArea->Stretch(6, 6, 6, 6);
    RectTransform* fill = Panel("Fill", fillArea, "bar_fill", Color::white());
    fill->Stretch();
    // The fill drawing is made to be clipped, not squeezed: the slider drives its fill amount.
    auto* fillImage = fill->gameObject()->GetComponent<Image>();
    fillImage->color = HudGold;
    fillImage->fillAmount = 0;
    Ref<Image> fillRef = fillImage;
    auto* slider = barRt->gameObject()->AddComponent<Slider>();
    slider->interactable = false;
    slider->onValueChanged.Subscribe(fillImage, [fillRef](float v) {
        if (fillRef) fillRef->fillAmount = v;
    });
    Text* count = Label("progressText", barRt, "0/0", 36, HudInk);
    RectTransform* icon = Panel("Icon", barRt, "icon_star", Color::white());
    icon->SetAnchors({0, 0.5f}).SetAnchoredPosition({-20, 0}).SetSizeDelta({92, 92});
    if (auto* bar = FindObjectOfType<ProgressBar>(true)) {
        bar->progressBar = slider;
        bar->Icon = icon;
        bar->progressText = count;
    }
}

// Combo labels: they start over the fighter and fly into the coin tab.
void ComboLabels(RectTransform* root, RectTransform* coins) {
    auto* comboRoot = RectTransform::Create("ComboLabels", root);
    comboRoot->SetAnchors({0.5f, 0.5f}).SetSizeDelta({0, 0});
    auto* home = RectTransform::Create("bonusCash", comboRoot);
    home->SetAnchoredPosition({0, 200}).SetSizeDelta({10, 10});
    auto makeCombo = [&](const std::string& name, const std::string& caption) {
        auto* rt = RectTransform::Create(name, comboRoot);
        rt->SetAnchoredPosition({0, 200}).SetSizeDelta({600, 110});
        // The decoration spins beside the caption, clear of its letters at every screen shape.
        RectTransform* spark = Panel("decoration", rt, "spark", HudGold);
        spark->SetAnchors({0, 0.5f}).SetAnchoredPosition({-50, 0}).SetSizeDelta({90, 90});
        spark->gameObject()->AddComponent<csRotate>()->ZRotateSpeed = 4;
        spark->gameObject()->SetActive(false);
        auto* text = rt->gameObject()->AddComponent<Text>();
        text->text = caption;
        text->fontSize = 64;
        text->color = Color(HudGold.r, HudGold.g, HudGold.b, 0);
        // Dark under gold: readable over the sky, the street and the panels all the way to the coins.
        text->shadowColor = Color(0.06f, 0.05f, 0.1f, 0.9f);
        return text;
    };
    Text* combo2 = makeCombo("bonusCash2xText", "COMBO x2  +200");
    Text* combo3 = makeCombo("bonusCash3xText", "COMBO x3  +300");
    if (auto* bonus = FindObjectOfType<BonusCash>(true)) {
        bonus->bonusCash = home;
        // The label lands just under the coin tab, left of the keys at the screen's edge, and
        // shrinks away there: the total it pays into stays readable all the while.
        RectTransform* landing = RectTransform::Create("comboLanding", coins);
        landing->SetAnchors({0.5f, 0}).SetAnchoredPosition({-90, -60}).SetSizeDelta({10, 10});
        bonus->coinsTab = landing;
        bonus->bonusCash2xText = combo2;
        bonus->bonusCash3xText = combo3;
        if (Player* player = FindObjectOfType<Player>(true)) bonus->player = &player->transform();
    }
}

// Wave indicator: no battle code drives it, so it waits hidden for a scene binding.
void WaveSign(RectTransform* root) {
    RectTransform* wave = Panel("WaveSignUI", root, "bar_back", Color::white());
    wave->SetAnchors({0.5f, 0}).SetPivot({0.5f, 0}).SetAnchoredPosition({0, 40}).SetSizeDelta({500, 40});
    RectTransform* waveFill = Panel("fillImage", wave, "bar_fill", HudGold);
    waveFill->Stretch(5, 5, 5, 5);
    auto* waveSlider = wave->gameObject()->AddComponent<Slider>();
    waveSlider->interactable = false;
    RectTransform* left = Panel("leftArrow", wave, "arrow_left", Color::white());
    left->SetAnchors({0, 0.5f}).SetPivot({1, 0.5f}).SetAnchoredPosition({-16, 0}).SetSizeDelta({64, 64});
    RectTransform* right = Panel("rightArrow", wave, "arrow_right", Color::white());
    right->SetAnchors({1, 0.5f}).SetPivot({0, 0.5f}).SetAnchoredPosition({16, 0}).SetSizeDelta({64, 64});
    auto* sign = wave->gameObject()->AddComponent<WaveSignUI>();
    sign->slider = waveSlider;
    sign->fillImage = waveFill->gameObject()->GetComponent<Image>();
    sign->fillImage->fillMethod = Image::FillMethod::Horizontal;
    sign->leftArrow = left->gameObject();
    sign->rightArrow = right->gameObject();
    wave->gameObject()->SetActive(false);
}

// The top bar: back button, level and souls on the left, kill progress in the middle, coins and
// pause on the right. Corners are anchored, so every aspect ratio keeps them at the screen's edges.
void BuildHud(GameplayUI* ui) {
    Canvas* canvas = Canvas::Create("HudCanvas", 5);
    RectTransform* root = canvas->rectTransform();
    LevelAndSouls(ui, root);
    KillProgress(root);

    // Right: pause and coins. The coin tab is pivoted on its centre: the combo labels fly to this
    // point and land on the tab, not half off the screen's corner.
    Button* pause = CreateButton(root, CornerKey("pauseButton", "icon_pause", {1, 1}, {-30, -30}));
    RectTransform* coins = UiKit::CreateCoinTab(root, {.pivot = {0.5f, 0.5f}, .at = {-325, -85}, .ink = HudInk}).rt;

    auto* effectRt = RectTransform::Create("coinEffectText", root);
    effectRt->SetAnchors({1, 1}).SetPivot({1, 1}).SetAnchoredPosition({-150, -150}).SetSizeDelta({300, 70});
    auto* effect = effectRt->gameObject()->AddComponent<Text>();
    effect->fontSize = 52;
    effect->color = HudGold;
    effect->alignment = TextAnchor::MiddleRight;

    ComboLabels(root, coins);
    WaveSign(root);
    BuildSkillSlots(root);
    if (ui) {
        ui->pauseButton = pause;
        ui->coinEffectText = effect;
    }

    // Right, under the pause button: the settings panel, sliding out below its button.
    BuildSettingPanel(root, {1, 1}, {-30, -156}, false);
}
}  // namespace

void BuildGameplayHud() {
    BuildCamera();
    BuildScenery();
    BuildHud(FindObjectOfType<GameplayUI>(true));
    if (AppOptions::Current().debugOverlay) GameObject::Create("TestGUI")->AddComponent<TestGUI>();
}

void BuildBattleCamera() { BuildCamera(); }
void BuildBattleScenery() { BuildScenery(); }
