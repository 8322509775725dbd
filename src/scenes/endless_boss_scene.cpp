// The endless boss scene "EndlessBoss": the street of the endless run with the duel of every
// fifteenth wave. The fighter fights with its duel part only (one heart); the run's wave and the
// best wave stay in the corner, and the endless result dialog waits above everything.
#include <string>

#include "battle/camera_follow.h"
#include "battle/enemy_manager_data.h"
#include "battle/player.h"
#include "boss/boss_controller.h"
#include "boss/boss_player.h"
#include "boss/wave_ui.h"
#include "endless/endless_boss_scene_controller.h"
#include "endless/endless_dialog.h"
#include "endless/endless_wave_label.h"
#include "endless/enless_boss_ui.h"
#include "platform/animation/skeleton_animation.h"
#include "platform/app/resources.h"
#include "platform/app/scene_manager.h"
#include "platform/camera/camera.h"
#include "platform/object/game_object.h"
#include "platform/object/world.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "scenes/boss_duel_builder.h"
#include "scenes/endless_scene.h"
#include "scenes/gameplay_hud.h"
#include "scenes/gameplay_scene.h"
#include "scenes/ui_builders.h"
#include "services/service_plug.h"

namespace {
constexpr int HudOrder = 5;
constexpr int DialogOrder = 20;

// The run's wave in the top left corner, under which the duel's hearts sit.
GameObject* BuildWaveTab(RectTransform* root) {
    RectTransform* tab = SceneUi::Img("runWave", root, "panel_dark");
    tab->SetAnchors({0, 1}).SetPivot({0, 1}).SetAnchoredPosition({30, -30}).SetSizeDelta({340, 100});
    Text* text = SceneUi::Label("text", tab, "WAVE ", 44, Color::white(), TextAnchor::MiddleLeft);
    text->rectTransform()->Stretch(24, 0, 16, 0);
    auto* label = tab->gameObject()->AddComponent<EndlessWaveLabel>();
    label->label = text;
    label->shows = EndlessWaveLabel::Shows::RunWave;
    label->caption = "WAVE ";
    return tab->gameObject();
}

void BuildEndlessBoss() {
    EnemyManagerData::GetOrCreate();
    BuildStreetCamera();
    // The scene carries its own manager, as every scene may; the one made at start-up stays.
    if (const Template* sound = Resources::LoadTemplate("Managers/SoundManager")) Instantiate(*sound);

    SkeletonAnimation* fighter = BuildBattleFighter(nullptr);
    // The street part of the fighter sleeps: this scene is a duel from its first frame.
    if (auto* street = fighter->gameObject()->GetComponent<Player>()) street->SetEnabled(false);
    auto* bossPlayer = fighter->gameObject()->AddComponent<BossPlayer>();
    bossPlayer->skeAni = fighter;
    bossPlayer->health = 1;  // a single heart, so the duel's panel shows one
    BuildBattleCamera();
    BuildBattleScenery();

    RectTransform* hud = Canvas::Create("HudCanvas", HudOrder)->rectTransform();
    GameObject* root = GameObject::Create("EnlessBossUI", &hud->transform());
    root->AddComponent<EnlessBossUI>();
    GameObject* waveTab = BuildWaveTab(hud);
    if (!FindObjectOfType<ServicePlug>(true)) GameObject::Create("ServicePlug")->AddComponent<ServicePlug>();

    // After the camera rig: the bosses' duel framing uses it.
    BossDuelParts duel = BuildBossDuelParts(*bossPlayer);
    RectTransform* dialogs = Canvas::Create("DialogCanvas", DialogOrder)->rectTransform();
    EndlessDialog* result = BuildEndlessResult(dialogs);
    result->MainPanel = waveTab;  // the result shows the wave itself

    auto* controller = GameObject::Create("EndlessBossSceneController")->AddComponent<EndlessBossSceneController>();
    for (BossController* boss : duel.bosses) controller->bossControllers.push_back(boss);
    controller->bossPlayer = bossPlayer;
    controller->waveUI = duel.waveUI;
    controller->bossUI = duel.bossUI;
    controller->endlessDialog = result;
}

static const SceneRegistrar registrar("EndlessBoss", &BuildEndlessBoss);
}  // namespace
