/*
 * Checks that a frame system slot keeps its first owner: a second install is refused with one
 * logged error, and the refused function is not run in later frames.
 */
#include "platform/object/world.h"

#include "support/engine_fixture.h"
#include "support/event_capture.h"

using WorldFrame = EngineFixture;

TEST_F(WorldFrame, ASecondSystemInATakenSlotIsRefusedAndNeverRuns) {
    UiSystem::EnsureInstalled();  // the UI slot is the widget system's
    ASSERT_TRUE(World::Get().HasSystem(FrameSystem::Ui));
    EventCapture events;
    int runs = 0;
    World::Get().InstallSystem(FrameSystem::Ui, [&runs] { ++runs; });
    TickFrames(3);
    EXPECT_EQ(runs, 0);
    ASSERT_EQ(events.Logs("error").size(), 1u);
    EXPECT_NE(events.Logs("error")[0].find("already taken"), std::string::npos);
}
