// The three street enemy kinds as templates: skeleton, behaviour with its authored values, the
// ground shadow, the reach marker, the blood effects and the first-encounter hint. Their tags are
// the one-character kind names the tutorial store and the combo bonus use.
#include "battle/enemy01.h"
#include "battle/enemy02.h"
#include "battle/enemy03.h"
#include "battle/fx/figure_stance.h"
#include "platform/animation/skeleton_animation.h"
#include "platform/app/resources.h"
#include "platform/object/game_object.h"
#include "platform/render/particle_system.h"
#include "platform/render/sprite_renderer.h"
#include "scenes/gameplay_scene.h"
#include "ui/hud/tutorial_mode.h"

namespace {
GameObject* Blood(const char* name, Transform* parent, float direction) {
    GameObject* go = GameObject::Create(name, parent, false);
    go->transform().SetLocalPosition({0, 1.6f * CharacterDrawScale, 0});
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->bursts = {{0, 26}};
    ps->duration = 0.5f;
    ps->startLifetime = 0.55f;
    ps->startSpeed = 9 * CharacterDrawScale * 0.8f;
    ps->direction = direction;
    ps->spread = 70;
    ps->gravity = 22;
    ps->startSize = 0.32f * CharacterDrawScale;
    ps->endSize = 0.08f * CharacterDrawScale;
    ps->startColor = Color::Hex(0xB3121B);
    ps->endColor = Color::Hex(0x5E0A0E, 0);
    ps->sortingLayer = 3;
    return go;
}

// Everything the kinds share; `Kind` sets the kind's own values afterwards.
template <class Kind>
Kind* BuildEnemy(Transform* parent, const char* name, const char* tag, const char* skeleton, int health) {
    GameObject* go = GameObject::Create(name, parent);
    go->SetTag(tag);

    GameObject* shadow = GameObject::Create("shadowGo", &go->transform());
    auto* shadowSprite = shadow->AddComponent<SpriteRenderer>();
    shadowSprite->sprite = "shadow";
    shadowSprite->size = Vector2{2.4f, 0.5f} * CharacterDrawScale;
    shadowSprite->color = Color(0, 0, 0, 0.35f);
    shadowSprite->sortingLayer = 1;

    auto* ske = go->AddComponent<SkeletonAnimation>();
    ske->skeletonDataName = skeleton;
    ske->sortingLayer = 2;
    ske->drawScale = CharacterDrawScale;
    // A warm rim: every kind stands out from the day street and the night street alike.
    ske->silhouetteColor = Color(1, 0.86f, 0.55f, 0.9f);
    ske->silhouetteWidth = CharacterRimWidth;

    GameObject* mark = GameObject::Create("markSprite", &go->transform());
    mark->transform().SetLocalPosition({0, 3.7f * CharacterDrawScale + 0.4f, 0});
    auto* markSprite = mark->AddComponent<SpriteRenderer>();
    markSprite->sprite = "marker";
    markSprite->size = {1.3f, 1.3f};
    markSprite->color = Color::black();
    markSprite->sortingLayer = 4;

    // The freeze's hint is drawn by the battle's tap hint; this holder only carries the panels' state.
    GameObject* hint = GameObject::Create("tutorialMode", &go->transform(), false);
    hint->transform().SetLocalPosition({0, 3.7f * CharacterDrawScale + 1.9f, 0});
    auto* tutorial = hint->AddComponent<TutorialMode>();

    Kind* enemy = go->AddComponent<Kind>();
    enemy->skeAni = ske;
    enemy->RunName01 = "run";
    enemy->RunName02 = "run_fast";
    enemy->AttackNames = {"attack_1", "attack_2"};
    enemy->DeadNames = {"dead_1", "dead_2"};
    enemy->shadowGo = shadow;
    enemy->hipBone = "body";
    enemy->markSprite = markSprite;
    enemy->markColor = Color::white();
    enemy->unmarkColor = Color::black();
    enemy->Health = health;
    // Blood sprays away from the fighter: an enemy on the left bleeds to the left.
    enemy->bloodHitParticleLeft = Blood("bloodHitParticleLeft", &go->transform(), 150);
    enemy->bloodHitParticleRight = Blood("bloodHitParticleRight", &go->transform(), 30);
    enemy->tutorialMode = tutorial;
    go->AddComponent<FigureStance>()->skeAni = ske;
    return enemy;
}

// One hit kills it: the enemy that teaches the tap.
GameObject* BuildEnemyD1(Transform* parent) {
    return BuildEnemy<Enemy01>(parent, "EnemyD1", "1", "Runner", 1)->gameObject();
}

// Two hits, with the knock-back in between: the second tap has to follow at once.
GameObject* BuildEnemyD2(Transform* parent) {
    auto* e = BuildEnemy<Enemy02>(parent, "EnemyD2", "2", "Brute", 2);
    e->BeHitName = "hit";
    return e->gameObject();
}

// Two hits: the first sends it over the fighter, so the second must go to the other side.
GameObject* BuildEnemyD3(Transform* parent) {
    auto* e = BuildEnemy<Enemy03>(parent, "EnemyD3", "3", "Thrower", 2);
    e->BeHitName = "hit";
    e->AppearName = "appear";
    e->AttackPlayerEvent = "throw";
    return e->gameObject();
}

static const TemplateRegistrar d1("Enemies/EnemyD1", &BuildEnemyD1);
static const TemplateRegistrar d2("Enemies/EnemyD2", &BuildEnemyD2);
static const TemplateRegistrar d3("Enemies/EnemyD3", &BuildEnemyD3);
}  // namespace
