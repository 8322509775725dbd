// The adventure battle scene: camera, street, fighter, enemy waves, the level flow and the parts of
// the HUD the flow reaches. The order of the objects does not decide the level's end: the level
// controller wins the level only after it has counted the kill that cleared the last wave.
#include "scenes/gameplay_scene.h"
#include "audio/sound_manager.h"
#include "battle/battle_street.h"
#include "battle/camera_follow.h"
#include "battle/enemy_manager.h"
#include "battle/enemy_manager_data.h"
#include "battle/fx/figure_stance.h"
#include "battle/fx/impact_fx.h"
#include "battle/fx/tap_hint.h"
#include "battle/game_manager.h"
#include "battle/input_manager.h"
#include "battle/player.h"
#include "battle/player_animation.h"
#include "battle/player_skin.h"
#include "battle/player_weapon_trail.h"
#include "battle/slow_motion_manager.h"
#include "boss/boss_player.h"
#include "boss/boss_scene_controller.h"
#include "platform/animation/animator.h"
#include "platform/animation/skeleton_animation.h"
#include "platform/animation/skeleton_graphic.h"
#include "platform/app/resources.h"
#include "platform/app/scene_manager.h"
#include "platform/camera/camera.h"
#include "platform/object/game_object.h"
#include "platform/render/renderer.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/trail_renderer.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_metrics.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "scenes/boss_duel_builder.h"
#include "scenes/gameplay_dialogs.h"
#include "scenes/gameplay_hud.h"
#include "scenes/level_select_builder.h"
#include "scenes/loading_curtain.h"
#include "ui/hud/bonus_cash.h"
#include "ui/hud/gameplay_ui.h"
#include "ui/hud/progress_bar.h"

namespace {
using BattleStreet::GroundY;

// The street until the scenery arrives: sky, far buildings, pavement and kerb, following the camera.
class StreetBackdrop : public Renderer {
public:
    void Draw(DrawList& list) override {
        Camera* cam = Camera::main();
        if (!cam) return;
        const float h = cam->orthographicSize, w = h * cam->aspect();
        const Vector3 c = cam->transform().position();
        const float l = c.x - w - 1, r = c.x + w + 1, top = c.y + h + 1, bottom = c.y - h - 1;
        list.Begin(DrawSpace::World, -10, 0);
        list.Polygon({{l, GroundY}, {r, GroundY}, {r, top}, {l, top}}, Color::Hex(0x3B4A6B));
        // Buildings repeat every 14 units so the skyline scrolls with the fight.
        for (float x = std::floor(l / 14) * 14; x < r; x += 14) {
            list.Polygon({{x, GroundY}, {x + 9, GroundY}, {x + 9, GroundY + 15}, {x, GroundY + 15}},
                         Color::Hex(0x2E3A55));
            list.Polygon(
                {{x + 9.5f, GroundY}, {x + 13.5f, GroundY}, {x + 13.5f, GroundY + 10}, {x + 9.5f, GroundY + 10}},
                Color::Hex(0x28324A));
        }
        list.Polygon({{l, bottom}, {r, bottom}, {r, GroundY}, {l, GroundY}}, Color::Hex(0x4C4F57));
        list.Polygon({{l, GroundY - 0.35f}, {r, GroundY - 0.35f}, {r, GroundY}, {l, GroundY}}, Color::Hex(0x7A7D86));
    }
};

// The intro banner's bands sweep out to where a 16:9 screen ends; on a wider one their ends would
// stay in sight, so a banner whose one-shot is over is not drawn (it shows again when replayed).
class BannerTidy : public Behaviour {
public:
    Ref<SkeletonGraphic> banner;

protected:
    void LateUpdate() override {
        if (!banner || !banner->state()) return;
        const TrackEntry* e = banner->state()->GetCurrent(0);
        const bool over = !e || (!e->loop && e->IsComplete());
        Color c = banner->GetColor();
        if (c.a != (over ? 0.0f : 1.0f)) {
            c.a = over ? 0.0f : 1.0f;
            banner->SetColor(c);
        }
    }
};

SkeletonAnimation* BuildFighter(Transform* parent) {
    GameObject* go = GameObject::Create("player", parent);
    go->transform().SetPosition({0, GroundY, 0});

    GameObject* shadow = GameObject::Create("shadowGo", parent);
    shadow->transform().SetPosition({0, GroundY, 0});
    auto* shadowSprite = shadow->AddComponent<SpriteRenderer>();
    shadowSprite->sprite = "shadow";
    shadowSprite->size = Vector2{2.6f, 0.55f} * CharacterDrawScale;
    shadowSprite->color = Color(0, 0, 0, 0.4f);
    shadowSprite->sortingLayer = 1;

    auto* ske = go->AddComponent<SkeletonAnimation>();
    ske->skeletonDataName = "Fighter";
    ske->sortingLayer = 2;
    ske->sortingOrder = 10;
    ske->drawScale = CharacterDrawScale;
    ske->silhouetteColor = Color(1, 1, 1, 0.85f);
    ske->silhouetteWidth = CharacterRimWidth;
    go->AddComponent<PlayerSkin>();
    auto* ani = go->AddComponent<PlayerAnimation>();
    ani->skeAni = ske;
    ani->AttackEventName = "hit";

    GameObject* trailGo = GameObject::Create("Trail", &go->transform());
    GameObject* base = GameObject::Create("baseTransfrom", &trailGo->transform());
    GameObject* tip = GameObject::Create("tipTransfrom", &trailGo->transform());
    auto* trail = trailGo->AddComponent<TrailRenderer>();
    trail->base = &base->transform();
    trail->tip = &tip->transform();
    trail->sortingLayer = 2;
    trail->sortingOrder = 11;
    auto* weaponTrail = trailGo->AddComponent<PlayerWeaponTrail>();
    weaponTrail->baseTransfrom = &base->transform();
    weaponTrail->tipTransfrom = &tip->transform();
    weaponTrail->skeAni = ske;
    weaponTrail->trailGo = trailGo;
    weaponTrail->trail = trail;
    weaponTrail->Use = true;

    auto* player = go->AddComponent<Player>();
    player->skeAni = ske;
    player->playerWeaponTrail = weaponTrail;
    player->attackTarget = &GameObject::Create("attackTarget", parent)->transform();
    player->shadowGo = shadow;
    player->shadowFollowBone = "body";
    player->hipTmp = &GameObject::Create("hipTmp", parent)->transform();
    go->AddComponent<FigureStance>()->skeAni = ske;

    auto* impact = GameObject::Create("ImpactFx", parent)->AddComponent<ImpactFx>();
    impact->sortingLayer = 5;
    impact->CharacterScale = CharacterDrawScale;
    GameObject::Create("TapHint", parent)->AddComponent<TapHint>()->sortingLayer = 5;
    return ske;
}

// The intro banner's skeleton and the "ready" text that pops over it.
struct Intro {
    SkeletonGraphic* banner;
    Animator* ready;
};

Intro BuildIntro() {
    Canvas* canvas = Canvas::Create("GameplayCanvas", 10);
    const Vector2 size = CanvasMetrics::Size();
    GameObject* bannerGo = GameObject::Create("skeGraphicReady", &canvas->gameObject()->transform());
    bannerGo->transform().SetPosition({size.x / 2, size.y * 0.62f, 0});
    auto* banner = bannerGo->AddComponent<SkeletonGraphic>();
    banner->skeletonDataName = "IntroBanner";
    banner->startingAnimation = "ready";
    banner->startingLoop = false;
    banner->freeze = true;
    bannerGo->AddComponent<BannerTidy>()->banner = banner;

    auto* readyRt = RectTransform::Create("ReadyText", canvas->rectTransform());
    readyRt->SetAnchors({0.5f, 0.62f}).SetSizeDelta({1200, 200});
    auto* readyText = readyRt->gameObject()->AddComponent<Text>();
    readyText->fontSize = 140;
    readyText->color = Color::white();
    auto* readyAnimator = readyRt->gameObject()->AddComponent<Animator>();
    readyAnimator->AddState("Hidden").AddChannel("scale", Channels::Scale(readyRt->transform()), {{0, 0}});
    readyAnimator->AddState("Pop").AddChannel("scale", Channels::Scale(readyRt->transform()),
                                              {{0, 0, Ease::OutBack}, {0.25f, 1}, {1.2f, 1}, {1.4f, 0}});
    readyAnimator->AddTrigger("On");
    readyAnimator->AddTransition("", "Pop").WhenTrigger("On");
    return {banner, readyAnimator};
}

void BuildGamePlay() {
    EnemyManagerData::GetOrCreate();

    GameObject* gmGo = GameObject::Create("GameManager");
    auto* gm = gmGo->AddComponent<GameManager>();

    BuildStreetCamera();
    GameObject::Create("Street")->AddComponent<StreetBackdrop>();

    // The scene carries its own manager, as every scene may; the one made at start-up stays.
    if (const Template* sound = Resources::LoadTemplate("Managers/SoundManager")) Instantiate(*sound);
    GameObject::Create("SlowMotionManager")->AddComponent<SlowMotionManager>();
    GameObject::Create("InputManager")->AddComponent<InputManager>();

    SkeletonAnimation* fighter = BuildFighter(nullptr);
    auto* player = fighter->gameObject()->GetComponent<Player>();
    // The duel's fighter is the same figure; the level flow enables one of the two parts.
    auto* bossPlayer = fighter->gameObject()->AddComponent<BossPlayer>();
    bossPlayer->skeAni = fighter;
    bossPlayer->SetEnabled(false);
    auto* boss = GameObject::Create("bossSceneController")->AddComponent<BossSceneController>();

    // HUD: the intro banner and text, and the dialogs the flow opens.
    auto [banner, readyAnimator] = BuildIntro();

    auto* uiGo = GameObject::Create("GameplayUI");
    auto* ui = uiGo->AddComponent<GameplayUI>();
    ui->selectMapDialog = BuildLevelSelect(ui);
    ui->LoadingAnimator = BuildLoadingCurtain(true);
    ui->backButtonGo = GameObject::Create("backButtonGo", &uiGo->transform());
    GameObject::Create("ProgressBar", &uiGo->transform())->AddComponent<ProgressBar>();
    auto* bonus = GameObject::Create("bonusCash", &uiGo->transform())->AddComponent<BonusCash>();

    auto* em = GameObject::Create("EnemyManager")->AddComponent<EnemyManager>();
    em->enemyD1Template = Resources::LoadTemplate("Enemies/EnemyD1");
    em->enemyD2Template = Resources::LoadTemplate("Enemies/EnemyD2");
    em->enemyD3Template = Resources::LoadTemplate("Enemies/EnemyD3");
    em->bonusCash = bonus;
    em->EnemyNumber = 0;  // the level is won by clearing its last wave

    gm->skeGraphicReady = banner;
    gm->bossSceneController = boss;
    gm->player = player;
    gm->bossPlayer = bossPlayer;
    gm->ReadyAnimator = readyAnimator;
    BuildGameplayHud();
    BuildBossDuel(*boss, *bossPlayer);  // after the HUD: the duel's framing uses its camera rig
    BuildGameplayDialogs();
}

static const SceneRegistrar registrar("GamePlay", &BuildGamePlay);
}  // namespace

SkeletonAnimation* BuildBattleFighter(Transform* parent) { return BuildFighter(parent); }

void BuildStreetCamera() {
    GameObject* cam = GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->transform().SetPosition({0, GroundY + 14, -10});
    auto* camera = cam->AddComponent<Camera>();
    camera->orthographicSize = BattleStreet::CameraHalfHeight;
    camera->backgroundColor = Color::Hex(0x1B2233);
    cam->AddComponent<CameraFollow>();
}
