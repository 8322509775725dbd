/*
 * Drives the static Input state the way a back end would and reads it back as game code does.
 * Events change the state at once, while running a frame ages it: presses stop being new, releases
 * are let go and ended touches disappear. The order of events and frames is therefore what most of
 * these tests are about. Positions count from the bottom left, but the logged tap event counts
 * from the top left. Widget hits are answered by a provider that tests swap in and must put back.
 */
#include "platform/input/input.h"
#include "platform/app/screen.h"

#include <gtest/gtest.h>

#include "platform/app/application.h"
#include "platform/app/game_loop.h"
#include "support/engine_fixture.h"
#include "support/event_capture.h"

using InputState = EngineFixture;

namespace {
// One frame as the back ends run it: input arrives, the world ticks, then "this frame" flags age.
void Frame() { GameLoop::Frame(1 / 60.f); }

// Pretends the pointer is over a widget in the screen's top-left quarter.
struct CornerWidget : WidgetQuery::Provider {
    // The limits are the halves of a 1920 by 1080 screen. As y grows upwards, the top half is y
    // above 540.
    bool IsOverWidget(Vector2 p) const override { return p.x < 960 && p.y > 540; }
    std::optional<Vector2> FindClickable(const std::string& path) const override {
        if (path == "Corner") return Vector2{100, 1000};
        return std::nullopt;
    }
};
}  // namespace

// The flags are readable right after the event, before any frame has run. The next frame clears
// down and up, while held lasts until the release.
TEST_F(InputState, PointerDownIsSeenForExactlyTheFrameItHappenedIn) {
    Input::PointerDown({100, 200});
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_FALSE(Input::GetMouseButtonDown(1));
    EXPECT_EQ(Input::mousePosition().x, 100);
    EXPECT_EQ(Input::mousePosition().y, 200);
    Frame();
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    Input::PointerUp({110, 200});
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
    Frame();
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
}

TEST_F(InputState, APressAndReleaseInsideOneFrameStillCountsAsAPress) {
    Input::PointerDown({10, 10});
    Input::PointerUp({10, 10});
    EXPECT_TRUE(Input::GetMouseButtonDown(0)) << "the quick tap is not lost";
    // With both events in one frame, the release is held back to the next one. If it took effect
    // at once, code that polls for a release after a press would see both in the same frame.
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
    Frame();
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
    Frame();
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
}

TEST_F(InputState, KeysHaveDownHeldAndUpFlags) {
    Input::KeyDown(KeyCode::LeftArrow);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::LeftArrow));
    EXPECT_TRUE(Input::GetKey(KeyCode::LeftArrow));
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::RightArrow));
    Frame();
    // Without the check for a key already held, the operating system's key repeat would fire the
    // action again and again.
    Input::KeyDown(KeyCode::LeftArrow);  // key repeat while held is not a new press
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::LeftArrow));
    EXPECT_TRUE(Input::GetKey(KeyCode::LeftArrow));
    Input::KeyUp(KeyCode::LeftArrow);
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::LeftArrow));
    Frame();
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::LeftArrow));
    EXPECT_FALSE(Input::GetKey(KeyCode::LeftArrow));
}

TEST_F(InputState, KeyNamesOfTheDriverMapToKeys) {
    EXPECT_EQ(Input::KeyFromName("left"), KeyCode::LeftArrow);
    EXPECT_EQ(Input::KeyFromName("right"), KeyCode::RightArrow);
    EXPECT_EQ(Input::KeyFromName("escape"), KeyCode::Escape);
    EXPECT_EQ(Input::KeyFromName("space"), KeyCode::Space);
    EXPECT_EQ(Input::KeyFromName("enter"), KeyCode::Return);
    // Names are matched by case, so "Left" is no key at all rather than the left arrow.
    EXPECT_EQ(Input::KeyFromName("Left"), std::nullopt);
}

TEST_F(InputState, TapEventSideSplitsTheScreenAtItsMiddlePixel) {
    struct Case {
        int width;
        float x;
        int side;
    };
    // The first pixel of the right half is width / 2: 960 of 1920, 640 of 1280. For a width of
    // 1080 the split is at 540, so 539.9 is still left; rounding the position first would put it
    // on the right.
    for (Case c : {Case{1920, 0, -1}, Case{1920, 959, -1}, Case{1920, 960, 1}, Case{1920, 1919, 1}, Case{1280, 639, -1},
                   Case{1280, 640, 1}, Case{1080, 539.9f, -1}}) {
        Screen::SetSize(c.width, 1080);
        // A fresh capture for each case, so that exactly one tap is expected every time.
        EventCapture log;
        Input::PointerDown({c.x, 300});
        Input::PointerUp({c.x, 300});
        ASSERT_EQ(log.Of("tap").size(), 1u);
        EXPECT_EQ(log.Of("tap")[0]["side"], c.side) << "x=" << c.x << " of " << c.width;
        // Press and release fell into one frame, so the release is still held back here; the frame
        // lets it through before the next case presses again.
        Frame();
    }
}

TEST_F(InputState, EachSidesCentreLiesInItsOwnHalf) {
    // The odd width is the awkward one: 801 / 2 is 400 in whole pixels, so 400 counts as right and
    // 399.5 as left, although the true middle is 400.5.
    for (int width : {1920, 1280, 801}) {
        Screen::SetSize(width, 720);
        for (int side : {-1, 1}) {
            const Vector2 centre = Input::SideCentre(side);
            EXPECT_EQ(Input::SideOf(centre.x), side) << width;
            // Centres lie at a quarter and three quarters of the width, unrounded: 200.25 and
            // 600.75 for 801.
            EXPECT_FLOAT_EQ(centre.x, width * (side == -1 ? 0.25f : 0.75f));
            EXPECT_FLOAT_EQ(centre.y, 360);
        }
        EXPECT_EQ(Input::SideOf(static_cast<float>(width / 2)), 1) << "the middle counts as right";
        EXPECT_EQ(Input::SideOf(static_cast<float>(width / 2) - 0.5f), -1);
    }
}

TEST_F(InputState, TapEventCountsPixelsFromTheTopLeft) {
    EventCapture log;
    Input::PointerDown({480, 1079});  // bottom-left origin: the top row
    // The press alone logs the tap; no release is needed.
    ASSERT_EQ(log.Of("tap").size(), 1u);
    EXPECT_EQ(log.Of("tap")[0]["x"], 480);
    // The flip is height - 1 - y, here 1080 - 1 - 1079 = 0. Leaving out the 1 would put the top
    // row at 1.
    EXPECT_EQ(log.Of("tap")[0]["y"], 0);
}

TEST_F(InputState, TouchesBeginMoveSettleAndEnd) {
    Input::TouchEvent(3, {10, 10}, TouchPhase::Began);
    // A move in the first frame updates the position but must not hide the start, or code that
    // waits for Began would miss the touch.
    Input::TouchEvent(3, {12, 10}, TouchPhase::Moved);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began) << "a touch reads as began for its first frame";
    EXPECT_EQ(Input::GetTouch(0).position.x, 12);
    Frame();
    // No event came in after the frame, so the finger is reported as resting.
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    Input::TouchEvent(3, {14, 10}, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    Frame();
    Input::TouchEvent(3, {14, 10}, TouchPhase::Ended);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    Frame();
    // An ended touch stays readable for the rest of its frame and is removed when that frame ages.
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_EQ(Input::GetTouch(5).fingerId, 0) << "out of range reads as an empty touch";
}

TEST_F(InputState, ATouchThatBeginsAndEndsInOneFrameIsSeenBeganThenEnded) {
    // Same rule as for a quick click: the end is kept back, so the touch is listed for two frames,
    // first as began and then as ended.
    Input::TouchEvent(1, {50, 50}, TouchPhase::Began);
    Input::TouchEvent(1, {50, 50}, TouchPhase::Ended);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    Frame();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputState, PointerOverWidgetAsksTheInstalledProvider) {
    Input::PointerMove({100, 1000});
    // The provider is held by address and the replacement lives on this test's stack, so the
    // earlier one has to be put back before the function returns.
    const WidgetQuery::Provider* installed = WidgetQuery::provider();
    CornerWidget corner;
    WidgetQuery::SetProvider(&corner);
    EXPECT_TRUE(EventSystem::IsPointerOverGameObject());
    Input::PointerMove({1500, 1000});
    EXPECT_FALSE(EventSystem::IsPointerOverGameObject());
    Input::TouchEvent(2, {10, 900}, TouchPhase::Began);
    // With a finger id the question is about that touch's own position, not the pointer's: the
    // pointer is at x 1500, outside the corner, while finger 2 is at (10, 900), inside it. An id
    // with no touch counts as over nothing.
    EXPECT_TRUE(EventSystem::IsPointerOverGameObject(2));
    EXPECT_FALSE(EventSystem::IsPointerOverGameObject(9));
    EXPECT_TRUE(WidgetQuery::FindClickable("Corner").has_value());
    WidgetQuery::SetProvider(nullptr);
    EXPECT_FALSE(WidgetQuery::FindClickable("Corner").has_value()) << "without a UI nothing is a widget";
    EXPECT_FALSE(EventSystem::IsPointerOverGameObject());
    WidgetQuery::SetProvider(installed);
}

TEST_F(InputState, AnArrowKeyIsATapOnItsHalfAndLandsOnWhatATapThereWould) {
    // A side key is tested at the centre of its half. At this width these are x 480, which the
    // panel covers, and 1440, which it does not.
    Screen::SetSize(1920, 1080);
    struct LeftHalfPanel : WidgetQuery::Provider {
        bool IsOverWidget(Vector2 p) const override { return p.x < 960; }
        std::optional<Vector2> FindClickable(const std::string&) const override { return std::nullopt; }
    } panel;
    const WidgetQuery::Provider* installed = WidgetQuery::provider();
    WidgetQuery::SetProvider(&panel);
    Input::KeyDown(KeyCode::LeftArrow);
    Input::KeyDown(KeyCode::RightArrow);
    EXPECT_FALSE(Input::GetSideKeyDown(-1)) << "its tap would land on the panel";
    EXPECT_TRUE(Input::GetSideKeyDown(1));
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::LeftArrow)) << "the key itself is still down";

    Application::SetCovered(true);  // a full-screen ad, with or without a panel of its own
    // Being covered blocks the whole screen, including the right half that the panel leaves free,
    // and it applies to side keys, pointer and touches alike.
    EXPECT_FALSE(Input::GetSideKeyDown(1));
    Input::PointerMove({1500, 500});
    EXPECT_TRUE(EventSystem::IsPointerOverGameObject());
    Input::TouchEvent(4, {1500, 500}, TouchPhase::Began);
    EXPECT_TRUE(EventSystem::IsPointerOverGameObject(4));
    Application::SetCovered(false);
    // No frame has run since the key went down, so its press is still new and shows again once the
    // cover is gone.
    EXPECT_TRUE(Input::GetSideKeyDown(1));
    EXPECT_FALSE(EventSystem::IsPointerOverGameObject());
    WidgetQuery::SetProvider(installed);
}

TEST_F(InputState, ResetForgetsEverything) {
    Input::PointerDown({1, 1});
    Input::KeyDown(KeyCode::Space);
    Input::TouchEvent(1, {1, 1}, TouchPhase::Began);
    // All three kinds of input are held when the reset comes, so none may survive as stuck.
    Input::Reset();
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_FALSE(Input::GetKey(KeyCode::Space));
    EXPECT_EQ(Input::touchCount(), 0);
}
