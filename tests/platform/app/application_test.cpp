/*
 * Pins the application's global pause, cover and quit state: which calls raise an event, which
 * pass in silence, and what a reset clears. Pausing and covering are two reasons for one paused
 * state, so listeners hear only changes of the two taken together. A test that listens subscribes
 * under the address of a local token and unsubscribes with it before it ends, because the lambdas
 * refer to the test's own locals.
 */
#include "platform/app/application.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/time/time.h"
#include "support/engine_fixture.h"

using ApplicationState = EngineFixture;

TEST_F(ApplicationState, PauseIsRaisedOncePerChangeAndQuitOnlyOnce) {
    std::vector<bool> pauses;
    int quits = 0;
    int token = 0;
    Application::OnApplicationPause.Subscribe(&token, [&](bool p) { pauses.push_back(p); });
    Application::OnApplicationQuit.Subscribe(&token, [&] { ++quits; });
    Application::SetPaused(true);
    Application::SetPaused(true);
    EXPECT_TRUE(Application::isPaused());
    Application::SetPaused(false);
    Application::NotifyQuit();
    Application::NotifyQuit();
    Application::OnApplicationPause.Unsubscribe(&token);
    Application::OnApplicationQuit.Unsubscribe(&token);
    EXPECT_EQ(pauses, (std::vector<bool>{true, false}));
    EXPECT_EQ(quits, 1);
}

TEST_F(ApplicationState, QuitIsARequestThatResetClears) {
    EXPECT_FALSE(Application::isQuitting());
    // Quit only raises a flag and returns, which is why Reset can still take it back.
    Application::Quit();
    EXPECT_TRUE(Application::isQuitting());
    Application::Reset();
    EXPECT_FALSE(Application::isQuitting());
    EXPECT_EQ(Application::platform(), "Linux");
    EXPECT_STREQ(Application::version(), SIDESTRIKE_VERSION);
}

TEST_F(ApplicationState, AnAdCoverIsAPauseThatHoldsTheClocksAndMergesWithTheBackground) {
    std::vector<bool> pauses;
    int token = 0;
    Application::OnApplicationPause.Subscribe(&token, [&](bool p) { pauses.push_back(p); });
    Application::SetCovered(true);
    EXPECT_TRUE(Application::isPaused());
    EXPECT_TRUE(Time::held());
    Application::SetPaused(true);   // to the background under the ad: already paused
    Application::SetPaused(false);  // back: still under the ad
    EXPECT_TRUE(Application::isPaused());
    Application::SetCovered(false);
    EXPECT_FALSE(Time::held());
    Application::SetPaused(true);
    Application::SetCovered(true);   // an ad while in the background
    Application::SetCovered(false);  // ends there: the game is still away
    Application::SetPaused(false);
    Application::OnApplicationPause.Unsubscribe(&token);
    // Eight calls give four events: cover and uncover, then pause and resume. The calls made while
    // the other reason still held add nothing.
    EXPECT_EQ(pauses, (std::vector<bool>{true, false, true, false}));
}
