/*
 * Assembles a boss duel while a scene is being built: two bosses, a canvas holding the duel's
 * panel, and a pair of spark emitters. BuildBossDuelParts does the assembling and returns what a
 * referee needs; BuildBossDuel calls it and copies the result into a BossSceneController. The
 * bosses are made first because the health panel stores its widgets in both of them, and the
 * fighter's health must be set beforehand because it decides the number of hearts. The arrow panel
 * finds its two arrow templates by the names registered further down. DuelShadow alone does work
 * frame by frame afterwards.
 */
#include "scenes/boss_duel_builder.h"
#include "scenes/gameplay_scene.h"

#include <string>

#include "battle/player.h"
#include "boss/b_wave.h"
#include "boss/boss_controller.h"
#include "boss/boss_duel_framing.h"
#include "boss/boss_health_bar.h"
#include "boss/boss_particle_controller.h"
#include "boss/boss_player.h"
#include "boss/boss_scene_controller.h"
#include "boss/perfect_controller.h"
#include "boss/wave_button.h"
#include "boss/wave_ui.h"
#include "platform/animation/skeleton_animation.h"
#include "platform/app/resources.h"
#include "platform/camera/camera_rig.h"
#include "platform/object/game_object.h"
#include "platform/render/particle_system.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "scenes/ui_builders.h"
#include "scenes/ui_kit/digits_def.h"
#include "scenes/ui_kit/image_def.h"
#include "ui/hud/stage_number.h"

namespace {
// Fill of the time bar per second of game time: a full bar in 2.5 s, time for a person to read and
// enter four arrows (with the perfect window at 2.0 s).
constexpr float DuelBarSpeed = 0.4f;
// Applied to the boss's transform, whereas BossDrawScale goes to the skeleton's drawScale and the
// shadow's size, so the two can be tuned apart.
constexpr float BossScale = 1.35f;  // the bosses tower over the fighter
// The duel's framing puts the arrow panel just over a boss's head, so a boss keeps its size.
constexpr float BossDrawScale = 1.0f;
// Shared by the time bar, the countdown, the PERFECT word and the sparks' start colour, so a
// change here recolours all four.
const Color Gold = Color::Hex(0xF2C14E);
const Color BossRed = Color::Hex(0xE63946);

// Keeps the fighter's shadow under its hips while the duel's part of it is the one enabled (the
// street part, which moves the shadow otherwise, is off in a duel).
class DuelShadow : public Behaviour {
public:
    Ref<BossPlayer> fighter;
    // May be null; the street part then counts as switched off.
    Ref<Player> street;
    Ref<GameObject> shadow;

protected:
    // Sets the fighter's draw scale on each pass, in a duel or not, so that handing control back
    // to the street part also restores CharacterDrawScale. The shadow is moved in a duel alone.
    void LateUpdate() override {
        if (!fighter || !fighter->skeAni) return;
        // If both parts are enabled at once this is false, so the street's scale and shadow
        // handling win.
        const bool duel = fighter->isActiveAndEnabled() && !(street && street->isActiveAndEnabled());
        // The duel's framing is closer than the street's: there the fighter is drawn at its bones'
        // size, so the boss towers over it and the arrow panel stays clear of both.
        fighter->skeAni->drawScale = duel ? 1.0f : CharacterDrawScale;
        if (!duel || !shadow) return;
        Vector3 s = shadow->transform().position();
        // Just x follows the body bone. Keeping y and z leaves the shadow on the ground when an
        // animation lifts or drops the hips.
        s.x = fighter->skeAni->GetBoneDrawnPosition("body").x;
        shadow->transform().SetPosition(s);
    }
};

// A picture of the duel's panel that never takes a tap: every tap on the screen is an arrow.
RectTransform* Pic(const std::string& name, RectTransform* parent, const std::string& sprite,
                   Color color = Color::white()) {
    return UiKit::CreateImage(parent, {.name = name, .sprite = sprite, .color = color, .hits = false});
}

// Builder behind both arrow templates. A side of -1 gives the left arrow and any other value the
// right one; the same number is stored in the WaveButton.
GameObject* BuildArrow(Transform* parent, int side) {
    const std::string dir = side == -1 ? "left" : "right";
    auto* rt = RectTransform::Create(side == -1 ? "leftArrow" : "rightArrow", parent);
    rt->SetSizeDelta({150, 150});
    auto* image = rt->gameObject()->AddComponent<Image>();
    image->sprite = "arrow_" + dir;
    // Off for the same reason as in Pic: a tap that lands on an arrow must still count as a tap on
    // the screen.
    image->raycastTarget = false;
    auto* button = rt->gameObject()->AddComponent<WaveButton>();
    button->Side = side;
    // The three sprite names share one stem: side -1 gives "arrow_left", "arrow_left_correct" and
    // "arrow_left_fail", so a new arrow picture needs all three.
    button->normalSprite = "arrow_" + dir;
    button->correctSprite = "arrow_" + dir + "_correct";
    button->failSprite = "arrow_" + dir + "_fail";
    return rt->gameObject();
}

// The two bosses differ in their skeleton, their avatar pictures and IsBoss1; the animation names,
// distances and looks set here are common to both.
BossController* BuildBoss(const std::string& name, bool first) {
    // The last argument creates the boss inactive, so it stays out of the scene until something
    // activates it. Both bosses are parked at the same spot.
    GameObject* go = GameObject::Create(name, nullptr, false);
    go->transform().SetPosition({10, -5, 0});
    go->transform().SetLocalScale({BossScale, BossScale, 1});
    GameObject* shadow = GameObject::Create("shadow", &go->transform());
    shadow->transform().SetLocalPosition({0, -0.1f, 0});
    auto* shadowSprite = shadow->AddComponent<SpriteRenderer>();
    shadowSprite->sprite = "shadow";
    // Multiplied by the draw scale so that the shadow keeps its proportion to the skeleton if
    // BossDrawScale changes; at 1.0 it stays 3.4 by 0.7.
    shadowSprite->size = Vector2{3.4f, 0.7f} * BossDrawScale;
    shadowSprite->color = Color(0, 0, 0, 0.4f);
    shadowSprite->sortingLayer = 1;
    auto* ske = go->AddComponent<SkeletonAnimation>();
    ske->skeletonDataName = first ? "Boss01" : "Boss02";
    ske->startingAnimation = "standing";
    ske->sortingLayer = 2;
    ske->sortingOrder = 9;
    ske->drawScale = BossDrawScale;
    ske->silhouetteColor = Color(1, 0.8f, 0.5f, 0.85f);
    ske->silhouetteWidth = 0.09f;
    auto* boss = go->AddComponent<BossController>();
    boss->IsBoss1 = first;
    boss->liveAvatar = first ? "head_boss_0" : "head_boss_1";
    boss->deadAvatar = first ? "head_boss_0_dead" : "head_boss_1_dead";
    boss->NormalAttacks = {"attack_1", "attack_2", "attack_3"};
    boss->EndAttack = "end_attack";
    boss->Deads = {"dead_1", "dead_2"};
    boss->BeHits = {"hit"};
    boss->Appear = "appear";
    boss->Standing = "standing";
    // "hit" and "appear" each stand in two fields, once among the animation names above and once
    // among the event names here. Renaming one in the skeleton data does not rename the other.
    boss->AttackEvent = "hit";
    boss->AppearEvent = "appear";
    boss->KillEvent = "kill";
    boss->Distance = 10;
    boss->LungeReach = 4.2f;
    // The camera has to exist before the bosses are built. Without an object named "Main Camera"
    // the boss simply gets no BossDuelFraming.
    if (GameObject* cam = GameObject::Find("Main Camera"))
        go->AddComponent<BossDuelFraming>()->cameraRig = cam->GetComponent<CameraRig>();
    return boss;
}

// The boss's avatar and health bar across the top, under the HUD's kill progress.
void BuildBossHealth(RectTransform* root, BossController* a, BossController* b) {
    // There is one bar and one avatar for both bosses, not a set for each. In x, measured from the
    // centre, the bar covers -320 to 440 and the avatar frame -460 to -340, which leaves a gap of
    // 20; widening either one means moving the other.
    RectTransform* bar = Pic("healthBarGo", root, "bar_back");
    bar->SetAnchors({0.5f, 1}).SetPivot({0.5f, 1}).SetAnchoredPosition({60, -150}).SetSizeDelta({760, 56});
    RectTransform* fill = Pic("healthFill", bar, "bar_fill", BossRed);
    fill->Stretch(6, 6, 6, 6);
    auto* fillImage = fill->gameObject()->GetComponent<Image>();
    auto* slider = bar->gameObject()->AddComponent<Slider>();
    // The slider is for display, so a player's drag must not change the health.
    slider->interactable = false;
    // Starts full without raising a change event, since nothing has been hit yet.
    slider->SetValueWithoutNotify(1);
    bar->gameObject()->AddComponent<BossHealthBar>()->foregroundImage = fillImage;
    bar->gameObject()->SetActive(false);  // shown when the entrance is over

    // The frame hangs from the root, not from the bar, so hiding the bar leaves the avatar on
    // show.
    RectTransform* frame = Pic("avatarFrame", root, "panel_dark");
    frame->SetAnchors({0.5f, 1}).SetPivot({0.5f, 1}).SetAnchoredPosition({-400, -130}).SetSizeDelta({120, 120});
    // Starts with the same picture as the first boss's liveAvatar.
    RectTransform* avatar = Pic("avatarImage", frame, "head_boss_0");
    avatar->Stretch(8, 8, 8, 8);
    // Both bosses receive the same widgets, so whichever one is fighting drives the bar and the
    // avatar. Two bosses writing to them at once would overwrite each other.
    for (BossController* boss : {a, b}) {
        boss->avatarImage = avatar->gameObject()->GetComponent<Image>();
        boss->healthImage = fillImage;
        boss->healthSlider = slider;
        boss->healthBarGo = bar->gameObject();
    }
}

// Makes one heart per point of health the fighter has now; health added later gets no icon from
// here.
void BuildHearts(RectTransform* root, BossPlayer& fighter) {
    RectTransform* row = RectTransform::Create("heartIcons", root);
    // The row is 300 wide. With a step of 96 and icons of 84, three hearts end at 2 * 96 + 84 =
    // 276, while a fourth would end at 372, past the row's edge.
    row->SetAnchors({0, 1}).SetPivot({0, 1}).SetAnchoredPosition({30, -250}).SetSizeDelta({300, 90});
    for (int i = 0; i < fighter.health; ++i) {
        RectTransform* heart = Pic("heart" + std::to_string(i), row, "icon_heart");
        heart->SetAnchors({0, 0.5f}).SetPivot({0, 0.5f}).SetAnchoredPosition({i * 96.f, 0}).SetSizeDelta({84, 84});
        // Appended from left to right, so in a list that was empty heartIcons[i] is the heart at x
        // = i * 96. Calling this twice for one fighter would leave two sets in the list.
        fighter.heartIcons.push_back(heart->gameObject());
    }
}

// The arrow row with its time bar, marker and countdown, low in the middle of the screen.
WaveUI* BuildArrowPanel(RectTransform* root) {
    RectTransform* panel = Pic("waveUI", root, "panel_dark");
    // In the sky over the two fighters, clear of the HUD above and of the figures below.
    panel->SetAnchors({0.5f, 0.63f}).SetPivot({0.5f, 0.5f}).SetAnchoredPosition({0, 0}).SetSizeDelta({900, 280});
    auto* content = RectTransform::Create("content", panel);
    content->SetAnchors({0, 1}, {1, 1}).SetPivot({0.5f, 1}).SetAnchoredPosition({0, -24}).SetSizeDelta({0, 160});
    auto* row = content->gameObject()->AddComponent<LayoutGroup>();
    row->kind = LayoutGroup::Kind::Horizontal;
    // Five arrows of 150 with this gap take 5 * 150 + 4 * 28 = 862 of the panel's 900; a sixth
    // would need 1040.
    row->spacing = 28;
    row->centre = true;

    RectTransform* bar = Pic("timeBarBack", panel, "bar_back");
    // Shifted left to make room for the countdown: the bar covers -390 to 290 from the panel's
    // centre and the number 305 to 395.
    bar->SetAnchors({0.5f, 0}).SetPivot({0.5f, 0}).SetAnchoredPosition({-50, 40}).SetSizeDelta({680, 44});
    RectTransform* fill = Pic("timeBar", bar, "bar_fill", Gold);
    fill->Stretch(5, 5, 5, 5);
    auto* fillImage = fill->gameObject()->GetComponent<Image>();
    fillImage->fillAmount = 0;
    // A child of the fill, anchored to its left end, so its x is measured from where the bar
    // begins.
    RectTransform* marker = Pic("arrow", fill, "marker", Color::white());
    marker->SetAnchors({0, 0.5f}).SetPivot({0.5f, 0}).SetAnchoredPosition({0, 16}).SetSizeDelta({40, 40});
    // The perfect window, a notch over the bar.
    RectTransform* notch = Pic("perfectMark", bar, "white", Color(1, 1, 1, 0.55f));
    // 0.8 is the perfect window's 2.0 s times DuelBarSpeed's 0.4 per second. Change either and
    // this anchor must change with it, or the notch will mark the wrong moment.
    notch->SetAnchors({0.8f, 0}, {0.8f, 1}).SetSizeDelta({6, 12});

    // The seconds left for the row, over the word that says so: a bare number beside the bar reads
    // as a score.
    RectTransform* countBox = RectTransform::Create("timeBarText", panel);
    countBox->SetAnchors({0.5f, 0}).SetPivot({0.5f, 0}).SetAnchoredPosition({350, 44}).SetSizeDelta({90, 66});
    auto* count = countBox->gameObject()->AddComponent<Text>();
    count->text = "4";
    count->fontSize = 58;
    count->color = Gold;
    Text* caption = SceneUi::Label("timeCaption", panel, "TIME", 30, Color(1, 1, 1, 0.8f));
    caption->rectTransform()->SetAnchors({0.5f, 0}).SetPivot({0.5f, 0}).SetAnchoredPosition({350, 8}).SetSizeDelta(
        {100, 38});

    auto* slider = panel->gameObject()->AddComponent<Slider>();
    slider->interactable = false;
    auto* wave = panel->gameObject()->AddComponent<WaveUI>();
    // When the settings fail to load, WaveUI keeps its own default bWaveTest and carries the
    // reason in settingsFault, so building the scene goes on.
    if (auto loaded = Resources::Load<BWave>("Boss/BWave"))
        wave->bWaveTest = *loaded;
    else
        wave->settingsFault = "the arrow settings Boss/BWave.json did not load";
    // These names must match the two TemplateRegistrar entries below, letter for letter.
    wave->leftNormalButtonTemplate = Resources::LoadTemplate("Boss/LeftArrow");
    wave->rightNormalButtonTemplate = Resources::LoadTemplate("Boss/RightArrow");
    wave->content = content;
    wave->slider = slider;
    wave->timeBar = fillImage;
    wave->arrow = marker;
    wave->timeBarText = count;
    // Replaces WaveUI's own speed, and the notch's position depends on this value.
    wave->Speed = DuelBarSpeed;
    return wave;
}

void BuildPerfectBadge(RectTransform* root) {
    RectTransform* badge = RectTransform::Create("perfectBadge", root);
    // Level with the arrow panel and just to its right: the panel ends 450 from the centre and the
    // badge starts at 480.
    badge->SetAnchors({0.5f, 0.63f}).SetPivot({0, 0.5f}).SetAnchoredPosition({480, 0}).SetSizeDelta({420, 110});
    Text* word = SceneUi::Label("perfectText", badge, "PERFECT", 76, Gold, TextAnchor::MiddleLeft);
    word->rectTransform()->Stretch(0, 0, 150, 0);
    StageNumber* digits = UiKit::CreateDigits(badge, {.anchor = {1, 0.5f},
                                                      .pivot = {1, 0.5f},
                                                      .tensAt = {-66, 0},
                                                      .unitsAt = {-6, 0},
                                                      .size = {60, 90},
                                                      .hits = false});
    auto* perfect = badge->gameObject()->AddComponent<PerfectController>();
    perfect->stageNumber = digits;
    perfect->scaleEaseType = Ease::OutBack;
}

// Sparks the duel can burst with.
void BuildParticles() {
    GameObject* go = GameObject::Create("BossParticleController");
    auto* controller = go->AddComponent<BossParticleController>();
    for (int i = 0; i < 2; ++i) {
        GameObject* p = GameObject::Create("sparks" + std::to_string(i), &go->transform());
        // Emitter 0 is on the right and emitter 1 on the left; emitParticles keeps that order.
        p->transform().SetPosition({i == 0 ? 7.f : -7.f, -2, 0});
        auto* ps = p->AddComponent<ParticleSystem>();
        ps->loop = false;
        // With looping off as well, an emitter stays quiet until it is told to play, and then
        // gives a single burst.
        ps->playOnAwake = false;
        ps->startSpeed = 9;
        ps->startLifetime = 0.5f;
        ps->startSize = 0.3f;
        ps->shape = ParticleSystem::Shape::Spark;
        ps->startColor = Gold;
        ps->endColor = Color(1, 1, 1, 0);
        ps->sortingLayer = 3;
        controller->emitParticles.push_back(ps);
    }
}

// Built during static initialisation, so the template name is known before a scene builder asks
// for it.
const TemplateRegistrar leftArrow("Boss/LeftArrow", [](Transform* parent) { return BuildArrow(parent, -1); });
const TemplateRegistrar rightArrow("Boss/RightArrow", [](Transform* parent) { return BuildArrow(parent, 1); });
}  // namespace

// Call this once per fighter: a second call would add more hearts to its list and a second
// DuelShadow to its object.
BossDuelParts BuildBossDuelParts(BossPlayer& fighter) {
    BossController* first = BuildBoss("Boss01", true);
    BossController* second = BuildBoss("Boss02", false);

    Canvas* canvas = Canvas::Create("BossCanvas", 6);
    auto* root = RectTransform::Create("bossUI", canvas->rectTransform());
    root->Stretch();
    BuildBossHealth(root, first, second);
    BuildHearts(root, fighter);
    WaveUI* wave = BuildArrowPanel(root);
    BuildPerfectBadge(root);
    // Hidden as a whole once everything is in place; the referee gets this object as bossUI. The
    // health bar is switched off on its own too, so showing the panel does not yet show the bar.
    root->gameObject()->SetActive(false);
    BuildParticles();

    fighter.LungeReach = 3.6f;
    // A fighter without a street part gets no DuelShadow, so its draw scale and shadow are left
    // alone.
    if (Player* street = fighter.GetComponent<Player>()) {
        auto* follow = fighter.gameObject()->AddComponent<DuelShadow>();
        follow->fighter = &fighter;
        follow->street = street;
        follow->shadow = street->shadowGo;
    }
    // The order matters to callers: index 0 is the boss with IsBoss1 set.
    return {{first, second}, wave, root->gameObject()};
}

// Fills in the referee's four links and nothing else; a mode with another kind of referee calls
// BuildBossDuelParts and does its own wiring.
void BuildBossDuel(BossSceneController& referee, BossPlayer& fighter) {
    BossDuelParts parts = BuildBossDuelParts(fighter);
    referee.player = &fighter;
    referee.waveUI = parts.waveUI;
    referee.bossUI = parts.bossUI;
    referee.bosses = {parts.bosses[0], parts.bosses[1]};
}
