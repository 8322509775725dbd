#pragma once
#include <vector>

#include "battle/enemy_base.h"
#include "endless/endless_dialog.h"
#include "endless/endless_scene_controller.h"
#include "endless/endless_ui.h"
#include "platform/object/world.h"
#include "support/dialogs_fixture.h"

// The endless scene on the battle fixture's small assets, with the ads managers made at start-up.
// Every enemy kind's tutorial is done, so no first encounter freezes the street; slow motion is
// off, so the tests time the run in game seconds.
class EndlessFixture : public DialogsFixture {
protected:
    void SetUp() override {
        DialogsFixture::SetUp();
        PrefStore::SetString("TutorialMode", "123");
    }

    // Loads "Endless" and runs its first frames: the intro has begun, the first wave waits.
    void LoadEndless() {
        SceneManager::LoadScene("Endless");
        TickFrames(2);
        NoSlowMotion();
    }
    // Runs frames until the wave with number `wave` has started.
    void UntilWave(int wave) {
        for (int i = 0; i < 60 * 30 && GameInfo::EndlessWave.Value() < wave; ++i) TickFrames(1);
        ASSERT_EQ(GameInfo::EndlessWave.Value(), wave);
    }
    // Every live enemy dies at once, as if struck.
    static void KillAll() {
        std::vector<Ref<EnemyBase>> all = EM().leftEnemies;
        all.insert(all.end(), EM().rightEnemies.begin(), EM().rightEnemies.end());
        for (auto& e : all)
            if (e) e->Dead();
    }
    // An enemy strikes the fighter down.
    static void FighterFalls() {
        EnemyBase* e = EM().GetFrontEnemy(-1) ? EM().GetFrontEnemy(-1) : EM().GetFrontEnemy(1);
        ASSERT_NE(e, nullptr);
        EM().EnemyAttack(e);
    }
    // Opens the result after the fighter's fall and waits out its delay and its entrance (its
    // buttons take presses only once it stands at its final size).
    void LoseTheRun() {
        FighterFalls();
        TickSeconds(EndlessSceneController::ResultDelay + 0.1f);
        ASSERT_TRUE(Result().gameObject()->activeSelf());
        TickSeconds(EntranceSeconds);
    }
    // Waits until a scene load is logged (clear the events before the action that loads); false if
    // none comes within two seconds.
    bool UntilSceneLoaded() {
        for (int i = 0; i < 120 && events.Of("scene").empty(); ++i) TickFrames(1);
        NoSlowMotion();
        return !events.Of("scene").empty();
    }

    static EndlessSceneController& Controller() { return *FindObjectOfType<EndlessSceneController>(true); }
    static EndlessDialog& Result() { return *FindObjectOfType<EndlessDialog>(true); }
    static EndlessUI& Hud() { return *FindObjectOfType<EndlessUI>(true); }
};
