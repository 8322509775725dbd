#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/enemy_manager_data.h"
#include "battle/slow_motion_manager.h"
#include "boss/boss_controller.h"
#include "boss/boss_player.h"
#include "boss/boss_scene_controller.h"
#include "boss/wave_button.h"
#include "boss/wave_ui.h"
#include "core/game_info.h"
#include "core/level_manager.h"
#include "core/run_time_loader.h"
#include "dev/autoplay.h"
#include "platform/animation/skeleton_data.h"
#include "platform/app/app_options.h"
#include "platform/app/pref_store.h"
#include "platform/app/resources.h"
#include "platform/app/scene_manager.h"
#include "platform/input/input.h"
#include "platform/object/game_object.h"
#include "platform/object/world.h"
#include "platform/services/ads_service.h"
#include "platform/services/service_pump.h"
#include "platform/time/time.h"
#include "shop/weapon_manager.h"
#include "support/event_capture.h"
#include "support/game_fixture.h"

// Boss duels in the real "GamePlay" scene, on the game's own assets (the bosses' and the fighter's
// skeletons with their authored lengths: a boss entrance of 1.8 s, boss attacks of about 1 s, the
// fighter's duel strikes of 0.6 and 0.9 s), with the managers made as at start-up and the local
// advertising service run as the headless driver runs it.
class BossFixture : public GameFixture {
public:
    static constexpr float Frame = 1 / 60.f;

protected:
    void SetUp() override {
        GameFixture::SetUp();
        // Made first, as at start-up, so its taps come before the scene reads input.
        Autoplay::Create();
        Autoplay::SetOn(false);
        savedRoot_ = Resources::Root();
        Resources::SetRoot(SIDESTRIKE_ASSETS_DIR);
        SkeletonData::ClearCache();
        ResetAds();
        AppOptions::Current().headless = true;
        RunTimeLoader::LoadManagers();
        if (WeaponManager* wm = WeaponManager::Instance()) wm->Load();
    }
    void TearDown() override {
        Autoplay::SetOn(false);
        GameFixture::TearDown();
        ResetAds();
        Resources::SetRoot(savedRoot_);
        SkeletonData::ClearCache();
    }
    static void ResetAds() {
        ServicePump::Reset();
        Advertisement::Reset();
        AppOptions::Current() = AppOptions{};
    }
    static void TickSeconds(float s) {
        for (int i = 0, n = static_cast<int>(s * 60 + 0.5f); i < n; ++i) {
            World::Get().Tick(Frame);
            Input::BeginFrame();
        }
    }
    // Loads "GamePlay" and runs its first frames, with slow motion off.
    static void LoadBattle() {
        SceneManager::LoadScene("GamePlay");
        TickFrames(2);
        if (auto* slow = FindObjectOfType<SlowMotionManager>()) slow->SetEnabled(false);
        PrefStore::SetInt("isSlow", 0);
        Time::SetTimeScale(1);
    }

    // A returning player who has reached `level` and chose it: the scene starts the level at once.
    void LoadDuel(int level, int reached = -1) {
        PrefStore::SetInt("FIRSTTIME", 1);
        GameInfo::IsNew.SetValue(false);
        LevelManager::SetCurrentLevel(reached < 0 ? level : reached);
        LevelManager::SetChoiceLevel(level);
        LoadBattle();
    }
    // Runs frames until the first arrows are shown (entrance, then 1.5 s).
    void UntilArrows() {
        for (int i = 0; i < 600 && !(Panel() && Panel()->isRunning); ++i) TickSeconds(Frame);
        ASSERT_TRUE(Panel() && Panel()->isRunning);
    }
    // Runs frames until `done` holds, at most `seconds` of game time.
    template <class F>
    bool RunUntil(F done, float seconds = 30) {
        for (int i = 0, n = static_cast<int>(seconds * 60); i < n; ++i) {
            if (done()) return true;
            TickSeconds(Frame);
        }
        return done();
    }

    static BossSceneController* Referee() { return FindObjectOfType<BossSceneController>(); }
    static WaveUI* Panel() { return Referee() ? Referee()->waveUI.get() : nullptr; }
    static BossPlayer* Fighter() { return Referee() ? Referee()->player.get() : nullptr; }
    static BossController* Boss() { return Referee() ? Referee()->currentBoss.get() : nullptr; }
    // The side the panel waits for next.
    static int NextSide() {
        WaveUI* w = Panel();
        return w->waveButtons[static_cast<size_t>(w->inputCount)]->Side;
    }
    // Enters the whole running sequence right.
    static void EnterAll() {
        WaveUI* w = Panel();
        while (w->isRunning && w->inputCount < static_cast<int>(w->waveButtons.size())) w->PlayerInput(NextSide());
    }
    std::vector<std::string> Clips() const {
        std::vector<std::string> out;
        for (const Json& s : events.Of("sound")) out.push_back(s.value("clip", ""));
        return out;
    }

    EventCapture events;

private:
    std::string savedRoot_;
};
