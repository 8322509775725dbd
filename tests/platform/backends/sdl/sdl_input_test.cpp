/*
 * Feeds hand-made SDL mouse, finger and key events to SdlInput and reads the result back from the
 * shared Input state, so no real window or device is needed. The pointer tests call SetLayout
 * first, because positions are scaled from window points to output pixels, taken relative to the
 * drawn area and flipped to count y from the bottom. Input::BeginFrame marks the step to the next
 * frame. The last, parameterised test checks the drawn area by itself.
 */
#include "platform/backends/sdl/sdl_input.h"

#include <gtest/gtest.h>

#include "platform/app/screen.h"
#include "platform/backends/sdl/sdl_layout.h"
#include "support/engine_fixture.h"

namespace {
// Motion and button data are separate members of the SDL_Event union, so only the one that fits
// the type is filled. Passing SDL_TOUCH_MOUSEID as which marks an event that SDL made from a
// touch.
SDL_Event Mouse(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x;
        e.motion.y = y;
        e.motion.which = which;
    } else {
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
        e.button.which = which;
    }
    return e;
}
// SDL gives finger positions as fractions of the window from 0 to 1, not as pixels: x = 0.75 on a
// 1920 wide window is 1440.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}
SDL_Event Key(Uint32 type, SDL_Keycode k) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = k;
    return e;
}

using SdlInputEvents = EngineFixture;
}  // namespace

TEST_F(SdlInputEvents, HighDensityClicksMapFromWindowPointsToScreenPixels) {
    SdlInput in;
    // A 1280x720 window drawn with 2560x1440 pixels.
    in.SetLayout(1280, 720, 2560, 1440, {0, 0, 2560, 1440});
    Screen::SetSize(2560, 1440);
    in.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 100, 20));
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_FLOAT_EQ(Input::mousePosition().x, 200);
    // Window y 20 is pixel row 40 from the top at double density, which is 1440 - 1 - 40 = 1399
    // counted from the bottom.
    EXPECT_FLOAT_EQ(Input::mousePosition().y, 1440 - 1 - 40);
    in.Handle(Mouse(SDL_MOUSEBUTTONUP, 100, 20));
    // Press and release came in the same frame, and the release must still be readable in the next
    // one.
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
}

TEST_F(SdlInputEvents, ClicksOnTheBarsAroundTheDrawnAreaAreIgnored) {
    SdlInput in;
    // A square window shows a 4:3 area with bars above and below.
    SDL_Rect area = SdlLayout::DrawnArea(1000, 1000);
    in.SetLayout(1000, 1000, 1000, 1000, area);
    in.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 500, 50));
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    // The area starts at y = 125, so y = 50 above fell on the top bar, while 135 is row 10 of the
    // 750 drawn rows, or 739 from the bottom.
    in.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 500, 125 + 10));
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_FLOAT_EQ(Input::mousePosition().y, 750 - 1 - 10);
}

TEST_F(SdlInputEvents, TheFirstFingerIsThePointerAndEveryFingerIsATouch) {
    SdlInput in;
    in.SetLayout(1920, 1080, 1920, 1080, {0, 0, 1920, 1080});
    in.Handle(Finger(SDL_FINGERDOWN, 7, 0.75f, 0.5f));
    in.Handle(Finger(SDL_FINGERDOWN, 8, 0.1f, 0.1f));
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_FLOAT_EQ(Input::mousePosition().x, 1440);
    EXPECT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 8);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began);
    // The second finger moving leaves the pointer where the first one is.
    in.Handle(Finger(SDL_FINGERMOTION, 8, 0.2f, 0.1f));
    EXPECT_FLOAT_EQ(Input::mousePosition().x, 1440);
    // Mouse events that SDL derives from touches are not taps of their own.
    Input::BeginFrame();
    in.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_TOUCH_MOUSEID));
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    in.Handle(Finger(SDL_FINGERUP, 7, 0.75f, 0.5f));
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    Input::BeginFrame();  // an ended touch is seen for one frame
    EXPECT_EQ(Input::touchCount(), 1);
}

TEST_F(SdlInputEvents, GameKeysIncludingTheBackKey) {
    const std::pair<SDL_Keycode, KeyCode> keys[] = {
        {SDLK_LEFT, KeyCode::LeftArrow}, {SDLK_RIGHT, KeyCode::RightArrow}, {SDLK_UP, KeyCode::UpArrow},
        {SDLK_DOWN, KeyCode::DownArrow}, {SDLK_ESCAPE, KeyCode::Escape},    {SDLK_AC_BACK, KeyCode::Escape},
        {SDLK_SPACE, KeyCode::Space},    {SDLK_RETURN, KeyCode::Return},    {SDLK_KP_ENTER, KeyCode::Return},
    };
    SdlInput in;
    for (auto [sdl, key] : keys) {
        // Several SDL keys share one game key, such as Escape and the back key, so without the
        // reset an earlier round's press could satisfy this one's check.
        Input::Reset();
        in.Handle(Key(SDL_KEYDOWN, sdl));
        EXPECT_TRUE(Input::GetKeyDown(key)) << SDL_GetKeyName(sdl);
        in.Handle(Key(SDL_KEYUP, sdl));
        EXPECT_TRUE(Input::GetKeyUp(key)) << SDL_GetKeyName(sdl);
    }
    // The letters are keys a player may put a strike on; other keys the game does not read.
    EXPECT_EQ(SdlInput::KeyOf(SDLK_a), KeyCode::A);
    EXPECT_EQ(SdlInput::KeyOf(SDLK_z), KeyCode::Z);
    EXPECT_FALSE(SdlInput::KeyOf(SDLK_F1).has_value());
}

struct LayoutCase {
    int w, h;
    SDL_Rect area;
};
class SdlLayoutShapes : public ::testing::TestWithParam<LayoutCase> {};

// Shapes from 4:3 to 21:9 fill the output. A 1000x1000 output is too tall and gets 1000 * 3 / 4 =
// 750 rows, with (1000 - 750) / 2 = 125 above; 3000x1000 is too wide and gets 1000 * 21 / 9 = 2333
// columns, starting at 333 after rounding down.
TEST_P(SdlLayoutShapes, SupportedShapesFillTheOutputOthersGetBars) {
    const auto& c = GetParam();
    SDL_Rect r = SdlLayout::DrawnArea(c.w, c.h);
    EXPECT_EQ(r.x, c.area.x);
    EXPECT_EQ(r.y, c.area.y);
    EXPECT_EQ(r.w, c.area.w);
    EXPECT_EQ(r.h, c.area.h);
}

INSTANTIATE_TEST_SUITE_P(
    Outputs, SdlLayoutShapes,
    ::testing::Values(LayoutCase{1280, 720, {0, 0, 1280, 720}}, LayoutCase{1024, 768, {0, 0, 1024, 768}},
                      LayoutCase{2520, 1080, {0, 0, 2520, 1080}}, LayoutCase{1000, 1000, {0, 125, 1000, 750}},
                      LayoutCase{3000, 1000, {333, 0, 2333, 1000}}),
    [](const auto& instance) { return std::to_string(instance.param.w) + "x" + std::to_string(instance.param.h); });
