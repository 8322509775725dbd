// Level 1 as a newcomer plays it: a fresh store (the tutorial runs), the game's own assets, and a
// player who taps an enemy's side 0.4 s (real time) after it comes within the fighter's reach.
// Unhinted, an enemy crosses from the reach to the fighter in about a quarter of a second (a
// kill's slow motion stretches that to about 0.6 s, but the strike's lunge carries the fighter
// away from the other side), so such a player wins only what the tutorial's hint holds still.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "battle/enemy_base.h"
#include "battle/enemy_manager.h"
#include "battle/game_manager.h"
#include "battle/player.h"
#include "core/run_time_loader.h"
#include "platform/animation/skeleton_data.h"
#include "platform/app/app_options.h"
#include "platform/app/resources.h"
#include "platform/app/scene_manager.h"
#include "platform/app/screen.h"
#include "platform/base/random.h"
#include "platform/input/input.h"
#include "platform/object/world.h"
#include "support/event_capture.h"
#include "support/game_fixture.h"

namespace {
constexpr float Frame = 1 / 60.f;
constexpr float Reaction = 0.4f;  // seconds of real time from an enemy entering reach to the tap

// Taps each side's front enemy once it has been in reach for the reaction time, again each time
// that much longer passes and it still stands there.
class SlowPlayer {
public:
    // Returns the side to tap this frame, or 0.
    int Next(float now) {
        EnemyManager* em = EnemyManager::Instance.get();
        Player* p = Player::Instance.get();
        if (!em || !p || !p->isActiveAndEnabled()) return 0;
        for (int side : {-1, 1}) {
            EnemyBase* e = em->GetFrontEnemy(side);
            if (!e || e->isDead || EnemyManager::DistanceToPlayer(e) >= p->AttackRange()) continue;
            auto seen = since_.find(e);
            if (seen == since_.end()) {
                since_[e] = now;
                continue;
            }
            if (now - seen->second + 1e-4f < Reaction) continue;
            seen->second = now;
            return side;
        }
        return 0;
    }

private:
    std::map<const EnemyBase*, float> since_;
};

class LevelOneForANewcomer : public GameFixture, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        savedRoot_ = Resources::Root();
        Resources::SetRoot(SIDESTRIKE_ASSETS_DIR);
        SkeletonData::ClearCache();
        AppOptions::Current().headless = true;
        RunTimeLoader::LoadManagers();
    }
    void TearDown() override {
        GameFixture::TearDown();
        Resources::SetRoot(savedRoot_);
        SkeletonData::ClearCache();
    }
    std::string savedRoot_;
    EventCapture events;
};
}  // namespace

TEST_P(LevelOneForANewcomer, IsWonByAPlayerWhoAnswersEachEnemyInFourTenthsOfASecond) {
    Random::InitState(static_cast<uint64_t>(GetParam()));
    SceneManager::LoadScene("GamePlay");
    SlowPlayer player;
    float now = 0;
    bool pressed = false;
    for (int frame = 0; frame < 60 * 180 && events.Of("level_end").empty(); ++frame) {
        if (pressed) {
            Input::PointerUp({0, 0});
            pressed = false;
        }
        if (const int side = player.Next(now)) {
            Input::PointerDown({side == -1 ? 100.f : Screen::width() - 100.f, 500});
            pressed = true;
        }
        World::Get().Tick(Frame);
        Input::BeginFrame();
        now += Frame;
    }
    ASSERT_EQ(events.Of("level_start").size(), 1u);
    EXPECT_EQ(events.Of("level_start")[0]["level"], 1);
    EXPECT_FALSE(events.Of("tutorial").empty()) << "a fresh store shows the tutorial";
    auto ends = events.Of("level_end");
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_EQ(ends[0]["result"], "win") << "seed " << GetParam() << ", lost after " << events.Of("enemy_dead").size()
                                        << " kills";
}

INSTANTIATE_TEST_SUITE_P(Seeds, LevelOneForANewcomer, ::testing::Range(1, 9));
