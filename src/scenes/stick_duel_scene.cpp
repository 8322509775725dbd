// The stick duel prototype: the fighter in the middle of a street, three pools of duel enemies, and
// the arrow keys. No menu leads here; `--scene StickDuel` opens it.
#include "platform/animation/skeleton_animation.h"
#include "platform/app/resources.h"
#include "platform/app/scene_manager.h"
#include "platform/camera/camera.h"
#include "platform/object/game_object.h"
#include "platform/render/renderer.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/canvas_metrics.h"
#include "prototypes/combo_manager.h"
#include "prototypes/enemy_animation_data.h"
#include "prototypes/pooling.h"
#include "prototypes/stick_controller.h"
#include "prototypes/stick_enemy.h"
#include "prototypes/stick_enemy_manager.h"

namespace {
using namespace StickDuel;
constexpr const char* FighterData = "Prototypes/StickAnimationData";

// The title and the keys, and the fall when an enemy gets through.
class StickDuelHud : public Renderer {
public:
    Ref<StickController> fighter;
    void Draw(DrawList& list) override {
        // Read on each draw, so the layout follows a canvas that changes size. All positions are
        // fractions of it: at a height of 1080 the panel is centred at 972, with the title at
        // 1004.4 and the keys line at 939.6, evenly on both sides.
        const Vector2 c = CanvasMetrics::Size();
        list.Begin(DrawSpace::Canvas, 10, 0);
        // The panel goes into the list ahead of the texts that are to lie on it.
        list.Sprite("panel_dark", Affine2::TRS({c.x * 0.5f, c.y * 0.9f}, 0, {c.x * 0.44f, c.y * 0.15f}),
                    Color::white());
        list.Text("STICK DUEL", {c.x * 0.5f, c.y * 0.93f}, 64, Color::white());
        list.Text("left / right arrow: strike that side", {c.x * 0.5f, c.y * 0.87f}, 34, Color::Hex(0xD8DEE9));
        // The reference is tested first, since the HUD has no fighter until the scene builder
        // assigns one.
        if (fighter && fighter->state == StickController::StickState::Dead)
            list.Text("YOU FELL", {c.x * 0.5f, c.y * 0.6f}, 120, Color::Hex(0xE63946));
    }
};

// As a child left at its parent's origin, the shadow moves with the body and lies at its feet.
// Layer 1 puts it over the street at -10 and under the enemies at 2 and the fighter at 3.
SpriteRenderer* Shadow(Transform* parent) {
    auto* s = GameObject::Create("shadowGo", parent)->AddComponent<SpriteRenderer>();
    s->sprite = "shadow";
    s->size = {2.4f, 0.5f};
    s->color = Color(0, 0, 0, 0.35f);
    s->sortingLayer = 1;
    return s;
}

// The three enemy kinds differ only in object name and skeleton. The animation names below are
// therefore shared, and each skeleton passed in has to contain run, dead_1, dead_2, attack_1 and
// attack_2.
GameObject* BuildStickEnemy(Transform* parent, const char* name, const char* skeleton) {
    GameObject* go = GameObject::Create(name, parent);
    Shadow(&go->transform());
    auto* ske = go->AddComponent<SkeletonAnimation>();
    ske->skeletonDataName = skeleton;
    ske->sortingLayer = 2;
    auto* data = go->AddComponent<EnemyAnimationData>();
    data->AniRunName = "run";
    data->DeadDownAnis = {"dead_1"};
    data->DeadUpAnis = {"dead_2"};
    // A side death has both animations to choose from, while down and up have one each.
    data->DeadSideAnis = {"dead_1", "dead_2"};
    // Each entry ties an attack animation to the side it strikes from, so the two must be changed
    // together.
    data->AttackAniInfos = {{"attack_1", AttackType::Side}, {"attack_2", AttackType::Up}};
    auto* enemy = go->AddComponent<StickEnemy>();
    enemy->skeAni = ske;
    enemy->aniData = data;
    enemy->attackRange = 1;
    return go;
}
// A registrar takes a builder whose only parameter is the parent, so these wrappers fix the name
// and the skeleton.
GameObject* BuildStickEnemy01(Transform* parent) { return BuildStickEnemy(parent, "StickEnemy01", "Runner"); }
GameObject* BuildStickEnemy02(Transform* parent) { return BuildStickEnemy(parent, "StickEnemy02", "Brute"); }
GameObject* BuildStickEnemy03(Transform* parent) { return BuildStickEnemy(parent, "StickEnemy03", "Thrower"); }

// The path must equal one registered at the end of the file. The lookup is done while the scene is
// being built, by which time the static registrars have run.
Pooling* Pool(const char* name, const char* templatePath, Transform* parent) {
    auto* pool = GameObject::Create(name, parent)->AddComponent<Pooling>();
    pool->goTemplate = Resources::LoadTemplate(templatePath);
    pool->initPoolNumber = 10;
    return pool;
}

void BuildStickDuel() {
    GameObject* cam = GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->transform().SetPosition({0, 2.5f, -10});
    auto* camera = cam->AddComponent<Camera>();
    camera->orthographicSize = 6.5f;
    camera->backgroundColor = Color::Hex(0x1B2233);

    // The street picture puts its pavement 0.2 of its height below its centre: the fighters' feet.
    auto* street = GameObject::Create("Street")->AddComponent<SpriteRenderer>();
    street->sprite = "street_day";
    street->size = {26, 14.6f};
    // Raising the centre by 0.2 * 14.6 = 2.92 brings the pavement to y = 0, where the fighter
    // stands. The picture then spans y from -4.38 to 10.22, so a new height has to be changed in
    // both lines.
    street->transform().SetPosition({0, 0.2f * 14.6f, 0});
    street->sortingLayer = -10;

    GameObject::Create("ComboManager")->AddComponent<ComboManager>();

    // The manager comes before its pools because its transform is their parent.
    auto* manager = GameObject::Create("StickEnemyManager")->AddComponent<StickEnemyManager>();
    manager->Enemy01Pooling = Pool("Enemy01Pooling", "Prototypes/StickEnemy01", &manager->transform());
    manager->Enemy02Pooling = Pool("Enemy02Pooling", "Prototypes/StickEnemy02", &manager->transform());
    manager->Enemy03Pooling = Pool("Enemy03Pooling", "Prototypes/StickEnemy03", &manager->transform());

    GameObject* fighterGo = GameObject::Create("StickController");
    Shadow(&fighterGo->transform());
    auto* ske = fighterGo->AddComponent<SkeletonAnimation>();
    ske->skeletonDataName = "Fighter";
    ske->sortingLayer = 3;
    auto* fighter = fighterGo->AddComponent<StickController>();
    fighter->state = StickController::StickState::Idle;  // ready for the keys at once
    // The loaded data is copied into the fighter, so later changes to the fighter's set leave the
    // loaded one alone. If nothing loads, the fighter keeps its default animation data and the
    // scene still opens.
    if (auto data = Resources::Load<StickDuel::AnimationData>(FighterData)) fighter->animationTestData = *data;
    fighter->upDeadAnis = {"dead_up"};
    fighter->downDeadAnis = {"dead_down"};
    fighter->sideDeadAnis = {"dead_side"};

    // Made last, as it needs the finished fighter.
    GameObject::Create("StickDuelHud")->AddComponent<StickDuelHud>()->fighter = fighter;
}

// These three keys are the paths given to Pool above; a mismatch would leave a pool without its
// template.
TemplateRegistrar enemy01("Prototypes/StickEnemy01", &BuildStickEnemy01);
TemplateRegistrar enemy02("Prototypes/StickEnemy02", &BuildStickEnemy02);
TemplateRegistrar enemy03("Prototypes/StickEnemy03", &BuildStickEnemy03);
SceneRegistrar registrar("StickDuel", &BuildStickDuel);
}  // namespace
