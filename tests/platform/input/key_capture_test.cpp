// The keys the strikes are on and the capture of a new one: a capture takes the next key pressed
// away from the game, a side's strike reads the key it was put on, and every key the game offers
// is named both ways.
#include <gtest/gtest.h>

#include "platform/input/input.h"
#include "support/engine_fixture.h"

using KeyCapture = EngineFixture;

TEST_F(KeyCapture, TheNextKeyPressedIsCaughtAndActsOnNothing) {
    Input::BeginKeyCapture();
    EXPECT_TRUE(Input::IsCapturingKey());
    Input::KeyDown(KeyCode::Escape);
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape)) << "the back key reached the screen under the capture";
    EXPECT_FALSE(Input::IsCapturingKey());
    EXPECT_EQ(Input::TakeCapturedKey(), KeyCode::Escape);
    EXPECT_EQ(Input::TakeCapturedKey(), std::nullopt) << "a caught key is handed over once";
    // The capture over, keys act again.
    Input::BeginFrame();
    Input::KeyUp(KeyCode::Escape);
    Input::BeginFrame();
    Input::KeyDown(KeyCode::Escape);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
}

TEST_F(KeyCapture, ACancelledCaptureCatchesNothing) {
    Input::BeginKeyCapture();
    Input::CancelKeyCapture();
    Input::KeyDown(KeyCode::Q);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Q));
    EXPECT_EQ(Input::TakeCapturedKey(), std::nullopt);
}

TEST_F(KeyCapture, ASideStrikesOnTheKeyItWasPutOnAndNoLongerOnItsArrow) {
    EXPECT_EQ(Input::SideKey(-1), KeyCode::LeftArrow);
    EXPECT_EQ(Input::SideKey(1), KeyCode::RightArrow);
    Input::SetSideKey(-1, KeyCode::A);
    Input::KeyDown(KeyCode::LeftArrow);
    EXPECT_FALSE(Input::GetSideKeyDown(-1));
    Input::KeyDown(KeyCode::A);
    EXPECT_TRUE(Input::GetSideKeyDown(-1));
    EXPECT_FALSE(Input::GetSideKeyDown(1));
}

TEST_F(KeyCapture, EveryKeyIsNamedAsScriptsAndStoresWriteItAndLabelledForThePlayer) {
    for (int k = static_cast<int>(KeyCode::LeftArrow); k < static_cast<int>(KeyCode::Count); ++k) {
        const KeyCode key = static_cast<KeyCode>(k);
        if (key == KeyCode::F11) continue;  // the window's own key, never a script's
        const std::string name = Input::KeyName(key);
        ASSERT_FALSE(name.empty()) << k;
        EXPECT_EQ(Input::KeyFromName(name), key) << name;
        EXPECT_FALSE(Input::KeyLabel(key).empty()) << name;
    }
    EXPECT_EQ(Input::KeyLabel(KeyCode::LeftArrow), "Left arrow");
    EXPECT_EQ(Input::KeyLabel(KeyCode::Q), "Q");
    EXPECT_EQ(Input::KeyFromName("q"), KeyCode::Q);
    EXPECT_EQ(Input::KeyFromName("Q"), std::nullopt);
}
