// A game controller in the window: the table from its buttons to the game's input, and the feed
// of synthetic controller events (no device needed) through the window's input.
#include "platform/backends/sdl/sdl_gamepad.h"

#include <gtest/gtest.h>

#include "platform/backends/sdl/sdl_input.h"
#include "support/engine_fixture.h"

namespace {
// Only the down type gives the pressed state; every other type gives released. The pad's id goes
// into which, so one test can play several pads.
SDL_Event PadButton(Uint32 type, SDL_JoystickID pad, SDL_GameControllerButton button) {
    SDL_Event e{};
    e.type = type;
    e.cbutton.which = pad;
    e.cbutton.button = static_cast<Uint8>(button);
    e.cbutton.state = type == SDL_CONTROLLERBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    return e;
}
// SDL reads which in two ways: for an added device it is the index to open, for a removed one the
// instance id that the pad's button events carry. A removal with 5 therefore means the pad whose
// buttons were sent with pad 5.
SDL_Event PadDevice(Uint32 type, Sint32 which) {
    SDL_Event e{};
    e.type = type;
    e.cdevice.which = which;
    return e;
}

using Gamepad = EngineFixture;
}  // namespace

TEST(GamepadTable, ShouldersAndTheDpadStrikeBAndStartGoBackAConfirms) {
    EXPECT_EQ(PadActionOf(SDL_CONTROLLER_BUTTON_LEFTSHOULDER), PadAction::StrikeLeft);
    EXPECT_EQ(PadActionOf(SDL_CONTROLLER_BUTTON_DPAD_LEFT), PadAction::StrikeLeft);
    EXPECT_EQ(PadActionOf(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER), PadAction::StrikeRight);
    EXPECT_EQ(PadActionOf(SDL_CONTROLLER_BUTTON_DPAD_RIGHT), PadAction::StrikeRight);
    EXPECT_EQ(PadActionOf(SDL_CONTROLLER_BUTTON_B), PadAction::Back);
    EXPECT_EQ(PadActionOf(SDL_CONTROLLER_BUTTON_START), PadAction::Back);
    EXPECT_EQ(PadActionOf(SDL_CONTROLLER_BUTTON_A), PadAction::Confirm);
    for (SDL_GameControllerButton idle :
         {SDL_CONTROLLER_BUTTON_X, SDL_CONTROLLER_BUTTON_Y, SDL_CONTROLLER_BUTTON_BACK, SDL_CONTROLLER_BUTTON_DPAD_UP,
          SDL_CONTROLLER_BUTTON_DPAD_DOWN, SDL_CONTROLLER_BUTTON_LEFTSTICK, SDL_CONTROLLER_BUTTON_GUIDE})
        EXPECT_EQ(PadActionOf(idle), PadAction::None) << SDL_GameControllerGetStringForButton(idle);
}

TEST_F(Gamepad, TheStrikesPressTheKeysTheSidesAreOnBackIsEscapeConfirmIsEnter) {
    EXPECT_EQ(KeyOfPadAction(PadAction::StrikeLeft), KeyCode::LeftArrow);
    EXPECT_EQ(KeyOfPadAction(PadAction::StrikeRight), KeyCode::RightArrow);
    EXPECT_EQ(KeyOfPadAction(PadAction::Back), KeyCode::Escape);
    EXPECT_EQ(KeyOfPadAction(PadAction::Confirm), KeyCode::Return);
    EXPECT_EQ(KeyOfPadAction(PadAction::None), KeyCode::None);
    // The key is looked up at the time of the call, so moving the left side to Q changes the
    // answer at once. Sides are given as -1 for left and 1 for right.
    Input::SetSideKey(-1, KeyCode::Q);
    EXPECT_EQ(KeyOfPadAction(PadAction::StrikeLeft), KeyCode::Q);
}

TEST_F(Gamepad, AShoulderStrikesItsSideThroughTheWindowsInput) {
    SdlInput in;
    EXPECT_TRUE(in.Handle(PadButton(SDL_CONTROLLERBUTTONDOWN, 7, SDL_CONTROLLER_BUTTON_LEFTSHOULDER)));
    EXPECT_TRUE(Input::GetSideKeyDown(-1));
    EXPECT_FALSE(Input::GetSideKeyDown(1));
    in.Handle(PadButton(SDL_CONTROLLERBUTTONUP, 7, SDL_CONTROLLER_BUTTON_LEFTSHOULDER));
    // The release can be read in the same frame as its press, with no BeginFrame between them.
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::LeftArrow));
    Input::BeginFrame();
    in.Handle(PadButton(SDL_CONTROLLERBUTTONDOWN, 7, SDL_CONTROLLER_BUTTON_START));
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape)) << "Start is the back key, which pauses a battle";
    Input::BeginFrame();
    in.Handle(PadButton(SDL_CONTROLLERBUTTONDOWN, 7, SDL_CONTROLLER_BUTTON_A));
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Return));
}

TEST_F(Gamepad, AHeldStrikeLetsGoOfTheKeyItPressedEvenAfterARemap) {
    SdlGamepads pads;
    pads.Handle(PadButton(SDL_CONTROLLERBUTTONDOWN, 3, SDL_CONTROLLER_BUTTON_DPAD_RIGHT));
    EXPECT_TRUE(Input::GetKey(KeyCode::RightArrow));
    Input::SetSideKey(1, KeyCode::P);
    // The right side moved to P while the button was down, so the release has to go to the key
    // that was pressed, RightArrow. Looking the key up afresh here would release P and leave
    // RightArrow held.
    pads.Handle(PadButton(SDL_CONTROLLERBUTTONUP, 3, SDL_CONTROLLER_BUTTON_DPAD_RIGHT));
    EXPECT_FALSE(Input::GetKey(KeyCode::RightArrow));
    Input::BeginFrame();
    pads.Handle(PadButton(SDL_CONTROLLERBUTTONDOWN, 3, SDL_CONTROLLER_BUTTON_DPAD_RIGHT));
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::P));
}

TEST_F(Gamepad, APadPulledOutWithAButtonHeldReleasesItAndAFailedOpenOpensNothing) {
    SdlGamepads pads;
    // The two pads hold opposite sides, 5 the right and 6 the left, so the keys show whose buttons
    // a removal lets go.
    pads.Handle(PadButton(SDL_CONTROLLERBUTTONDOWN, 5, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER));
    pads.Handle(PadButton(SDL_CONTROLLERBUTTONDOWN, 6, SDL_CONTROLLER_BUTTON_LEFTSHOULDER));
    // No button-up is sent for pad 5: the removal alone has to release what it held. This works by
    // pad id, without either pad having been opened.
    EXPECT_TRUE(pads.Handle(PadDevice(SDL_CONTROLLERDEVICEREMOVED, 5)));
    EXPECT_FALSE(Input::GetKey(KeyCode::RightArrow)) << "the pulled pad's strike stays pressed";
    EXPECT_TRUE(Input::GetKey(KeyCode::LeftArrow)) << "the other pad's button was let go too";
    // A device that cannot be opened (there is none here) is skipped, not kept.
    EXPECT_TRUE(pads.Handle(PadDevice(SDL_CONTROLLERDEVICEADDED, 42)));
    EXPECT_EQ(pads.openCount(), 0);
    // False means the event was not one for the gamepads, even though its button field is filled
    // in.
    EXPECT_FALSE(pads.Handle(PadButton(SDL_KEYDOWN, 0, SDL_CONTROLLER_BUTTON_A)));
}
