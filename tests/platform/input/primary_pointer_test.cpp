#include "platform/input/primary_pointer.h"

#include <gtest/gtest.h>

#include "support/engine_fixture.h"
#include "support/event_capture.h"

using PrimaryPointerRule = EngineFixture;

TEST_F(PrimaryPointerRule, TheFirstFingerDownDrivesThePointerUntilItLiftsThenTheNextOneDoes) {
    PrimaryPointer pointer;
    EventCapture log;
    pointer.Finger(7, {1440, 540}, TouchPhase::Began);
    pointer.Finger(8, {100, 900}, TouchPhase::Began);
    // One press of the pointer, but each finger that lands is a tap where it lands.
    EXPECT_EQ(log.Of("tap").size(), 2u);
    EXPECT_EQ(log.Of("tap")[1]["x"], 100);
    EXPECT_EQ(Input::touchCount(), 2);
    EXPECT_FLOAT_EQ(Input::mousePosition().x, 1440);
    pointer.Finger(8, {200, 900}, TouchPhase::Moved);
    EXPECT_FLOAT_EQ(Input::mousePosition().x, 1440);
    pointer.Finger(7, {1400, 540}, TouchPhase::Moved);
    EXPECT_FLOAT_EQ(Input::mousePosition().x, 1400);
    Input::BeginFrame();
    pointer.Finger(7, {1400, 540}, TouchPhase::Ended);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    // Finger 8 was down before the first lifted: it stays a touch. The next new finger is the pointer.
    Input::BeginFrame();
    pointer.Finger(8, {300, 900}, TouchPhase::Moved);
    EXPECT_FLOAT_EQ(Input::mousePosition().x, 1400);
    pointer.Finger(9, {500, 100}, TouchPhase::Began);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_FLOAT_EQ(Input::mousePosition().x, 500);
    EXPECT_EQ(log.Of("tap").size(), 3u);
}

TEST_F(PrimaryPointerRule, AHeldMouseKeepsThePointerAndACancelledFingerStillReleasesIt) {
    PrimaryPointer pointer;
    EventCapture log;
    EXPECT_FALSE(pointer.MouseUp({10, 10}));  // a release whose press the game never saw
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
    pointer.MouseDown({50, 50});
    pointer.Finger(3, {900, 500}, TouchPhase::Began);
    EXPECT_EQ(log.Of("tap").size(), 2u);  // the finger is a tap of its own, the pointer stays the mouse's
    EXPECT_FLOAT_EQ(Input::mousePosition().x, 50);
    pointer.MouseMove({60, 50});
    Input::BeginFrame();
    EXPECT_TRUE(pointer.MouseUp({60, 50}));
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    pointer.Finger(3, {900, 500}, TouchPhase::Ended);
    Input::BeginFrame();
    pointer.Finger(4, {700, 500}, TouchPhase::Began);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    Input::BeginFrame();
    pointer.Finger(4, {700, 500}, TouchPhase::Canceled);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
}
