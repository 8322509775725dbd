#include <gtest/gtest.h>

#include <vector>

#include "platform/app/game_loop.h"
#include "platform/input/input.h"
#include "platform/object/behaviour.h"
#include "platform/object/game_object.h"
#include "platform/time/time.h"
#include "support/engine_fixture.h"

namespace {
// Notes, each step, the step's number and whether the pointer went down in it.
class StepWitness : public Behaviour {
public:
    static inline std::vector<std::pair<long, bool>> seen;

protected:
    void Update() override { seen.emplace_back(Time::frameCount(), Input::GetMouseButtonDown(0)); }
};

using FixedSteps = EngineFixture;
}  // namespace

TEST_F(FixedSteps, RealTimeIsPaidInWholeStepsWhateverTheDisplaysPace) {
    // 144 Hz: a step on most frames but not all; none is ever two steps at once nor lost.
    long steps = 0;
    for (int i = 0; i < 144; ++i) steps += GameLoop::Advance(1.0 / 144);
    EXPECT_EQ(steps, 60);
    EXPECT_EQ(Time::frameCount(), 60);
    EXPECT_NEAR(Time::realtimeAsDouble(), 1.0, 1e-6);
    // A 60 Hz display's jitter around 1/60 s gives exactly one step a frame.
    for (double dt : {0.0166, 0.0168, 0.0165, 0.0169}) EXPECT_EQ(GameLoop::Advance(dt), 1) << dt;
    EXPECT_FLOAT_EQ(Time::deltaTime(), GameLoop::StepSeconds);
}

TEST_F(FixedSteps, AStallMovesTheWorldNoFurtherThanTheClampAndIsNotPaidLater) {
    EXPECT_EQ(GameLoop::Advance(2.0), GameLoop::MaxStepsPerFrame);
    EXPECT_NEAR(Time::realtimeAsDouble(), Time::MaxDelta, 1e-6);
    EXPECT_EQ(GameLoop::Advance(1.0 / 60), 1);
}

TEST_F(FixedSteps, InputFedBetweenFramesEntersTheFirstStepOfTheNext) {
    StepWitness::seen.clear();
    GameObject::Create("witness")->AddComponent<StepWitness>();
    GameLoop::Advance(1.0 / 60);
    Input::PointerDown({100, 100});
    EXPECT_EQ(GameLoop::Advance(3.0 / 60), 3);
    ASSERT_EQ(StepWitness::seen.size(), 4u);
    EXPECT_FALSE(StepWitness::seen[0].second);
    EXPECT_EQ(StepWitness::seen[1], std::make_pair(2L, true));
    EXPECT_FALSE(StepWitness::seen[2].second);
    EXPECT_FALSE(StepWitness::seen[3].second);
}
