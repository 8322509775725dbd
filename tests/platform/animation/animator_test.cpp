/*
 * These tests drive the animator's state machine through its public calls: states with keyed
 * channels, transitions set off by triggers, bools or exit times, and events sent to behaviours on
 * the same object. Each test builds its states in code, sets parameters and ticks frames of 1/60
 * s, so 0.5 s is 30 frames. Parameters set between ticks take effect at the next one. A state
 * entered through a transition stands at time 0 in that frame, which is why many frame counts are
 * one higher than the duration suggests.
 */
#include "platform/animation/animator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/object/game_object.h"
#include "platform/object/message_receiver.h"
#include "platform/render/colorable.h"
#include "platform/time/time.h"
#include "support/engine_fixture.h"
#include "support/event_capture.h"

namespace {
using AnimatorTest = EngineFixture;

// The curtain's image: something with a tint the animator fades.
class Curtain : public Behaviour, public Colorable {
public:
    Color GetColor() const override { return color; }
    void SetColor(Color c) override { color = c; }
    Color color = Color::clear();
};

// Receives the curtain's animation events the way a game behaviour does.
class CurtainEvents : public Behaviour, public MessageReceiver {
public:
    // The return value tells the animator whether the event was handled; an event that no
    // behaviour handles is logged as a warning. The frame number is kept so that a test can check
    // when the call came.
    bool ReceiveMessage(const std::string& name) override {
        if (name == "ALoadingChecking" || name == "APlaySound") {
            calls.push_back(name + "@" + std::to_string(Time::frameCount()));
            return true;
        }
        return false;
    }
    std::vector<std::string> calls;
};

// A curtain that closes on "On" (0.5 s), fires its two events when closed, then opens again.
Animator* BuildCurtain(GameObject* g, Curtain* image) {
    // The first state added is the one the animator starts in, so Idle has to come before the
    // others.
    auto* a = g->AddComponent<Animator>();
    a->AddState("Idle").AddChannel("alpha", Channels::Alpha(image), {{0, 0}});
    // Both events lie on the very end of the state, the moment its exit transition is due, so they
    // must fire before Close is left.
    a->AddState("Close")
        .AddChannel("alpha", Channels::Alpha(image), {{0, 0}, {0.5f, 1}})
        .AddEvent(0.5f, "ALoadingChecking")
        .AddEvent(0.5f, "APlaySound");
    a->AddState("Open").AddChannel("alpha", Channels::Alpha(image), {{0, 1}, {0.25f, 0}});
    a->AddTransition("Idle", "Close").WhenTrigger("On");
    // Exit time is a share of the state's length, not seconds: 1 means the end, here 0.5 s for
    // Close and 0.25 s for Open.
    a->AddTransition("Close", "Open").ExitTime(1);
    a->AddTransition("Open", "Idle").ExitTime(1);
    return a;
}
}  // namespace

TEST_F(AnimatorTest, TriggerStartsTheTransitionAndIsConsumedByIt) {
    GameObject* g = GameObject::Create("LoadingAnimator");
    auto* image = g->AddComponent<Curtain>();
    Animator* a = BuildCurtain(g, image);
    TickFrames(10);
    EXPECT_EQ(a->CurrentStateName(), "Idle");
    a->SetTrigger("On");
    TickFrames(1);
    EXPECT_EQ(a->CurrentStateName(), "Close");
    // 15 frames are 0.25 s, half of the fade from 0 to 1. The next 15 reach 0.5 s, and Open takes
    // over in that frame.
    TickFrames(15);
    EXPECT_NEAR(image->color.a, 0.5f, 1e-3f);
    TickFrames(15);
    EXPECT_EQ(a->CurrentStateName(), "Open");
    TickFrames(16);
    EXPECT_EQ(a->CurrentStateName(), "Idle");
    EXPECT_EQ(image->color.a, 0);
    TickFrames(60);  // the trigger was used up: the curtain stays open
    EXPECT_EQ(a->CurrentStateName(), "Idle");
}

TEST_F(AnimatorTest, ResetTriggerCancelsAPendingTrigger) {
    GameObject* g = GameObject::Create("curtain");
    Animator* a = BuildCurtain(g, g->AddComponent<Curtain>());
    a->SetTrigger("On");
    // Set and cancelled with no frame between, so the transition never gets to see the trigger.
    a->ResetTrigger("On");
    TickFrames(5);
    EXPECT_EQ(a->CurrentStateName(), "Idle");
}

TEST_F(AnimatorTest, BooleansSwitchStatesBackAndForth) {
    GameObject* button = GameObject::Create("dailyRewardBtn");
    auto* a = button->AddComponent<Animator>();
    a->AddBool("activate");
    // Starts as true, so "activate" alone cannot open the button: the way to Ready needs both
    // bools, the way back just this one.
    a->AddBool("deactivate", true);
    a->AddState("Locked").AddChannel("scale", Channels::Scale(button->transform()), {{0, 1}});
    a->AddState("Ready")
        .AddChannel("scale", Channels::Scale(button->transform()), {{0, 1}, {0.25f, 1.2f}, {0.5f, 1}})
        .loop = true;
    a->AddTransition("Locked", "Ready").WhenBool("activate", true).WhenBool("deactivate", false);
    a->AddTransition("Ready", "Locked").WhenBool("deactivate", true);

    a->SetBool("activate", true);
    TickFrames(3);
    EXPECT_EQ(a->CurrentStateName(), "Locked");  // "deactivate" still holds it
    a->SetBool("deactivate", false);
    TickFrames(1);
    EXPECT_EQ(a->CurrentStateName(), "Ready");
    // 45 frames are 0.75 s; less one pass of 0.5 s that leaves 0.25 s, the key where the scale
    // peaks at 1.2.
    TickFrames(15 + 30);  // a looping pulse: a quarter into its second pass
    EXPECT_NEAR(button->transform().localScale().x, 1.2f, 1e-3f);
    EXPECT_TRUE(a->GetBool("activate"));
    a->SetBool("activate", false);
    a->SetBool("deactivate", true);
    TickFrames(1);
    EXPECT_EQ(a->CurrentStateName(), "Locked");
    // Locked keys the scale 1 at time 0, so the frame that enters it already ends the pulse,
    // wherever it was.
    EXPECT_EQ(button->transform().localScale().x, 1);
}

TEST_F(AnimatorTest, RebindReturnsToTheInitialStateWithDefaultParameters) {
    GameObject* g = GameObject::Create("ReadyAnimator");
    auto* a = g->AddComponent<Animator>();
    a->AddBool("shown");
    a->AddState("Hidden").AddChannel("y", Channels::LocalY(g->transform()), {{0, -5}});
    a->AddState("Banner").AddChannel("y", Channels::LocalY(g->transform()), {{0, -5}, {1, 0}});
    a->AddState("Held").AddChannel("y", Channels::LocalY(g->transform()), {{0, 0}});
    a->AddTransition("Hidden", "Banner").WhenTrigger("On");
    // Both the bool and the end of the state are needed: "shown" is set from the start, yet Banner
    // is still playing after 30 frames.
    a->AddTransition("Banner", "Held").WhenBool("shown", true).ExitTime(1);
    std::vector<std::string> entered;
    // Subscribed before the first frame, so the entry into the initial state is recorded too.
    a->OnStateEntered.Subscribe(&entered, [&entered](const std::string& s) { entered.push_back(s); });

    a->SetBool("shown", true);
    a->SetTrigger("On");
    TickFrames(30);
    EXPECT_EQ(a->CurrentStateName(), "Banner");
    // One frame enters Banner and 29 move it: -5 + 5 * 29 / 60 is about -2.58, hence the wide
    // tolerance.
    EXPECT_NEAR(g->transform().localPosition().y, -2.5f, 0.1f);
    a->SetTrigger("On");  // pending, not consumed while in Banner
    // Takes effect at once: the state, its time, the keyed position and the bool are read below
    // without a frame in between.
    a->Rebind();
    EXPECT_EQ(a->CurrentStateName(), "Hidden");
    EXPECT_EQ(a->StateTime(), 0);
    EXPECT_EQ(g->transform().localPosition().y, -5);
    EXPECT_FALSE(a->GetBool("shown"));
    TickFrames(5);
    EXPECT_EQ(a->CurrentStateName(), "Hidden");  // the pending trigger went with the rebind
    a->SetTrigger("On");
    TickFrames(1);
    EXPECT_EQ(a->CurrentStateName(), "Banner");
    // The rebind counts as entering Hidden again, so listeners hear of it a second time.
    const std::vector<std::string> expected = {"Hidden", "Banner", "Hidden", "Banner"};
    EXPECT_EQ(entered, expected);
}

TEST_F(AnimatorTest, AnimationEventsCallTheReceiversOfTheObjectOnce) {
    GameObject* g = GameObject::Create("LoadingAnimator");
    auto* image = g->AddComponent<Curtain>();
    auto* events = g->AddComponent<CurtainEvents>();
    Animator* a = BuildCurtain(g, image);
    EventCapture log;
    a->SetTrigger("On");
    TickFrames(1);  // frame 1 enters Close
    // Runs past the end of Close and into Open, so an event fired twice would show up in the list.
    TickFrames(40);
    // Both events at the moment the curtain is fully closed: 0.5 s after entering, frame 31.
    const std::vector<std::string> expected = {"ALoadingChecking@31", "APlaySound@31"};
    EXPECT_EQ(events->calls, expected);
    EXPECT_TRUE(log.Logs("warning").empty());
}

TEST_F(AnimatorTest, EventNobodyHandlesIsAWarningOnEveryPass) {
    GameObject* g = GameObject::Create("banner");
    auto* a = g->AddComponent<Animator>();
    AnimatorState& show = a->AddState("Show").AddEvent(0.1f, "NoSuchOperation");
    // The state has no channel whose keys could give it a length, so the length is set by hand. A
    // third pass would fire at 1.1 s, after the 60 frames.
    show.length = 0.5f;
    show.loop = true;
    EventCapture log;
    TickFrames(60);  // passes at 0.1 s and 0.6 s
    const std::string warning = "Animator 'banner': no behaviour handles the event 'NoSuchOperation'";
    EXPECT_EQ(log.Logs("warning"), std::vector<std::string>({warning, warning}));
    log.Clear();
    // An unknown parameter name is reported and otherwise ignored; the test goes on to the next
    // call.
    a->SetTrigger("Missing");
    a->SetBool("Missing", true);
    EXPECT_EQ(log.Logs("warning"), std::vector<std::string>({"Animator 'banner': no trigger named 'Missing'",
                                                             "Animator 'banner': no bool named 'Missing'"}));
}

TEST_F(AnimatorTest, UnscaledAnimatorPlaysWhileTheGameIsPaused) {
    GameObject* paused = GameObject::Create("paused");
    GameObject* real = GameObject::Create("real");
    auto build = [](GameObject* g) {
        auto* a = g->AddComponent<Animator>();
        a->AddState("Slide").AddChannel("x", Channels::LocalX(g->transform()), {{0, 0}, {1, 10}});
        return a;
    };
    build(paused);
    // The two animators differ in this setting alone, so the paused one shows what the time scale
    // does to the default.
    build(real)->updateMode = Animator::UpdateMode::UnscaledTime;
    Time::SetTimeScale(0);
    TickFrames(30);
    EXPECT_EQ(paused->transform().localPosition().x, 0);
    // 30 frames are 0.5 s of real time, half of the way from 0 to 10.
    EXPECT_NEAR(real->transform().localPosition().x, 5, 1e-3f);
}

TEST_F(AnimatorTest, AnyStateTransitionRestartsItsStateOnlyWhenAllowed) {
    GameObject* g = GameObject::Create("burst");
    auto* a = g->AddComponent<Animator>();
    a->AddState("Idle");
    a->AddState("Running").AddChannel("x", Channels::LocalX(g->transform()), {{0, 0}, {1, 1}});
    // Without ToSelf this transition cannot leave Running for Running; the second animator below
    // has the same set-up with ToSelf.
    a->AddAnyStateTransition("Running").WhenTrigger("Running");
    auto* b = GameObject::Create("reward")->AddComponent<Animator>();
    b->AddState("Idle");
    b->AddState("Reward").AddChannel("x", Channels::LocalX(b->transform()), {{0, 0}, {1, 1}});
    b->AddAnyStateTransition("Reward").WhenTrigger("Reward").ToSelf();

    a->SetTrigger("Running");
    b->SetTrigger("Reward");
    TickFrames(31);
    a->SetTrigger("Running");  // already running: stays pending, the state plays on
    b->SetTrigger("Reward");   // restarts
    TickFrames(1);
    // Entered in the first frame, then moved by 30 frames and one more: 31 / 60 s with no restart.
    EXPECT_NEAR(a->StateTime(), 31 / 60.0f, 1e-4f);
    EXPECT_EQ(b->StateTime(), 0);
    EXPECT_EQ(b->transform().localPosition().x, 0);
}
