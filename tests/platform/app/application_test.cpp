/*
 * Checks the application's shared pause and quit state, both through the events it raises and
 * through its query functions.
 */
#include "platform/app/application.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/engine_fixture.h"

using ApplicationState = EngineFixture;

TEST_F(ApplicationState, PauseIsRaisedOncePerChangeAndQuitOnlyOnce) {
    std::vector<bool> pauses;
    int quits = 0;
    // Only the address matters: it identifies this subscriber for both events when unsubscribing.
    int token = 0;
    Application::OnApplicationPause.Subscribe(&token, [&](bool p) { pauses.push_back(p); });
    Application::OnApplicationQuit.Subscribe(&token, [&] { ++quits; });
    Application::SetPaused(true);
    Application::SetPaused(true);
    EXPECT_TRUE(Application::isPaused());
    Application::SetPaused(false);
    Application::NotifyQuit();
    Application::NotifyQuit();
    // The handlers capture locals by reference, so they must be removed before the test returns.
    Application::OnApplicationPause.Unsubscribe(&token);
    Application::OnApplicationQuit.Unsubscribe(&token);
    EXPECT_EQ(pauses, (std::vector<bool>{true, false}));
    EXPECT_EQ(quits, 1);
}

TEST_F(ApplicationState, QuitIsARequestThatResetClears) {
    EXPECT_FALSE(Application::isQuitting());
    Application::Quit();
    EXPECT_TRUE(Application::isQuitting());
    // Quit only sets a flag that lasts until Reset.
    Application::Reset();
    EXPECT_FALSE(Application::isQuitting());
    EXPECT_EQ(Application::platform(), "Linux");
    EXPECT_STREQ(Application::version(), SIDESTRIKE_VERSION);
}
