/*
 * Starts coroutines on a Runner component and checks in which frame, and where inside it, they
 * resume, stop or fail. StartRoutine runs a body up to its first unfinished wait, TickFrames then
 * steps the engine in frames of 1/60 s, and the bodies write what they reach into a journal that
 * the tests compare. Frame numbers there count from the engine's reset, so a test that ticks
 * before it starts a routine sees later numbers. Expected frames for timed waits are seconds times
 * 60.
 */
#include "platform/time/routine.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/object/game_object.h"
#include "platform/object/world.h"
#include "platform/time/time.h"
#include "support/engine_fixture.h"
#include "support/event_capture.h"

using Routines = EngineFixture;
using Journal = std::vector<std::string>;

namespace {
// Runs the routines under test and notes "what@frame" as they pass their waits, interleaved with
// its own Update/LateUpdate so the position of a resumption inside the frame is visible.
class Runner : public Behaviour {
public:
    Journal journal;
    bool logFrameHooks = false;
    bool flag = false;
    int conditionCalls = 0;

    void Note(const std::string& what) { journal.push_back(what + "@" + std::to_string(Time::frameCount())); }

    // Calling a routine method only creates the coroutine. Its body, "begin" included, does not
    // run until StartRoutine accepts it, which is why a refused start leaves the journal empty.
    Routine WaitScaled(float s) {
        Note("begin");
        co_await Seconds(s);
        Note("end");
    }
    Routine WaitReal(float s) {
        Note("begin");
        co_await RealSeconds(s);
        Note("end");
    }
    Routine WaitEndOfFrame() {
        Note("begin");
        co_await EndOfFrame();
        Note("eof");
        // This second wait is begun at the end of a frame and must last until the end of the next
        // one. Were it met at once, both "eof" notes would carry the same frame.
        co_await EndOfFrame();
        Note("eof");
    }
    Routine WaitNextFrame() {
        Note("begin");
        co_await NextFrame();
        Note("next");
        co_await NextFrame();
        Note("next");
    }
    Routine WaitFlag() {
        Note("begin");
        // The lambda reads the member through this at each check, so a test can set flag between
        // frames and the waiting routine sees it.
        co_await Until([this] { return flag; });
        Note("flag");
    }
    Routine Inner(float s) {
        Note("inner-begin");
        co_await Seconds(s);
        Note("inner-end");
    }
    Routine Outer() {
        Note("outer-begin");
        co_await Inner(0.5f);
        Note("outer-middle");
        co_await Inner(0.5f);
        Note("outer-end");
    }
    Routine Deepest() {
        co_await NextFrame();
        Note("deepest");
    }
    Routine Middle() {
        co_await Deepest();
        Note("middle");
    }
    Routine Top() {
        co_await Middle();
        Note("top");
    }
    Routine NoWaitChild() {
        Note("child");
        // Without a co_ keyword in the body this would not be a coroutine. It finishes without
        // waiting, so its caller should go on in the same frame.
        co_return;
    }
    Routine CallsNoWaitChild() {
        co_await NoWaitChild();
        Note("after-child");
        co_await NextFrame();
        Note("later");
    }
    // Never finishes by itself, so a handle to it that reports not running proves that something
    // stopped it.
    Routine Ticker() {
        while (true) {
            co_await NextFrame();
            Note("tick");
        }
    }
    Routine Fails() {
        co_await NextFrame();
        Note("before-throw");
        throw std::runtime_error("the arrow list was empty");
    }
    Routine FailingChild() {
        co_await NextFrame();
        throw std::runtime_error("child gave up");
    }
    Routine ParentOfFailingChild() {
        co_await FailingChild();
        // Reached only if the child's exception were lost at the co_await instead of passing
        // through this routine.
        Note("never");
    }
    Routine FailingCondition() {
        // False when first asked, then failing when the engine asks again on the next frame.
        co_await Until([this]() -> bool {
            if (++conditionCalls > 1) throw std::runtime_error("condition broke");
            return false;
        });
        Note("never");
    }
    Routine HidesOwnerThenWaits() {
        co_await NextFrame();
        gameObject()->SetActive(false);  // stops this very routine while it runs
        // Stopping cannot cut a coroutine off in the middle of its run, so this note is still
        // written. The next co_await is where it ends.
        Note("after-hide");
        co_await NextFrame();
        Note("never");
    }

protected:
    void Update() override {
        if (logFrameHooks) Note("Update");
    }
    void LateUpdate() override {
        if (logFrameHooks) Note("LateUpdate");
    }
};

Runner* MakeRunner() { return GameObject::Create("Runner")->AddComponent<Runner>(); }
}  // namespace

TEST_F(Routines, RunToTheirFirstWaitWhenStarted) {
    Runner* r = MakeRunner();
    RoutineHandle h = r->StartRoutine(r->WaitScaled(1));
    EXPECT_EQ(r->journal, (Journal{"begin@0"}));
    EXPECT_TRUE(h.IsRunning());
}

TEST_F(Routines, ScaledSecondsStretchWithTheTimeScale) {
    struct Case {
        float scale;
        float seconds;
        int frames;  // 1/60 s frames of real time until the routine resumes
    };
    // Real frames are seconds / scale * 60: 1.8 s at scale 0.5 last 3.6 real seconds, or 216
    // frames, and 1.5 s at scale 2 last 0.75, or 45.
    for (Case c : {Case{1, 1, 60}, Case{0.5f, 1.8f, 216}, Case{2, 1.5f, 45}}) {
        // Brings the frame count back to 0, so that the frame in the journal can be compared with
        // c.frames directly.
        ResetEngine();
        Time::SetTimeScale(c.scale);
        Runner* r = MakeRunner();
        r->StartRoutine(r->WaitScaled(c.seconds));
        // Stops one frame short of the expected end, then goes one past it. The spare frame allows
        // for rounding in the summed float frame times.
        TickFrames(c.frames - 1);
        EXPECT_EQ(r->journal.size(), 1u) << "scale " << c.scale << " resumed too early";
        TickFrames(2);
        EXPECT_EQ(r->journal.size(), 2u) << "scale " << c.scale << " resumed too late";
        // EXPECT_EQ does not leave the test on failure, so this guards the index below.
        if (r->journal.size() == 2) {
            // Skips the four characters of "end@": "end@216" gives 216.
            long frame = std::stol(r->journal[1].substr(4));
            EXPECT_NEAR(frame, c.frames, 1) << "scale " << c.scale;
        }
    }
}

TEST_F(Routines, ScaledSecondsNeverEndWhileTimeIsStopped) {
    Runner* r = MakeRunner();
    Time::SetTimeScale(0);
    r->StartRoutine(r->WaitScaled(0.1f));
    TickFrames(600);
    EXPECT_EQ(r->journal, (Journal{"begin@0"}));
    Time::SetTimeScale(1);
    // 0.1 s is 6 frames, plus one for rounding. The 600 stopped frames must not have counted
    // towards it.
    TickFrames(7);
    EXPECT_EQ(r->journal.size(), 2u);
}

TEST_F(Routines, RealSecondsIgnoreTheTimeScale) {
    Runner* r = MakeRunner();
    Time::SetTimeScale(0);
    r->StartRoutine(r->WaitReal(1.5f));
    // 1.5 s is 90 frames: one short of that here, one past it after the next two.
    TickFrames(89);
    EXPECT_EQ(r->journal.size(), 1u);
    TickFrames(2);
    EXPECT_EQ(r->journal.size(), 2u);
}

TEST_F(Routines, WhileTheGameIsHeldNoWaitEndsAndTheClocksStandStill) {
    Runner* r = MakeRunner();
    r->StartRoutine(r->WaitReal(0.5f));
    r->StartRoutine(r->WaitScaled(0.5f));
    Time::SetHeld(true);
    TickFrames(120);  // two seconds under the hold: both waits are long over in real time
    EXPECT_EQ(r->journal.size(), 2u) << "only the two begins";
    EXPECT_EQ(Time::deltaTime(), 0.0f);
    EXPECT_EQ(Time::unscaledDeltaTime(), 0.0f);
    EXPECT_EQ(Time::time(), 0.0f);
    EXPECT_NEAR(Time::realtimeSinceStartup(), 2.0f, 1e-3f) << "real time goes on";
    Time::SetHeld(false);
    TickFrames(1);
    EXPECT_EQ(r->journal.size(), 3u) << "the real-time wait, over during the hold, ends at once";
    // With the frame above this makes 28 frames since the release, short of the 30 that half a
    // second needs. The next two complete it.
    TickFrames(27);
    EXPECT_EQ(r->journal.size(), 3u) << "the scaled wait still has its half second";
    TickFrames(2);
    EXPECT_EQ(r->journal.size(), 4u);
}

TEST_F(Routines, EndOfFrameResumesAfterLateUpdateOfTheSameFrame) {
    Runner* r = MakeRunner();
    TickFrames(1);  // past Start
    r->logFrameHooks = true;
    r->StartRoutine(r->WaitEndOfFrame());
    TickFrames(2);
    EXPECT_EQ(r->journal,
              (Journal{"begin@1", "Update@2", "LateUpdate@2", "eof@2", "Update@3", "LateUpdate@3", "eof@3"}));
}

TEST_F(Routines, NextFrameResumesAfterTheUpdatesOfTheFollowingFrame) {
    Runner* r = MakeRunner();
    TickFrames(1);
    r->logFrameHooks = true;
    r->StartRoutine(r->WaitNextFrame());
    TickFrames(2);
    EXPECT_EQ(r->journal,
              (Journal{"begin@1", "Update@2", "next@2", "LateUpdate@2", "Update@3", "next@3", "LateUpdate@3"}));
}

TEST_F(Routines, UntilResumesOnTheFirstFrameTheConditionHolds) {
    Runner* r = MakeRunner();
    r->StartRoutine(r->WaitFlag());
    TickFrames(5);
    EXPECT_EQ(r->journal, (Journal{"begin@0"}));
    r->flag = true;
    TickFrames(1);
    // Five frames have passed with the flag down, so the first check that finds it set is in frame
    // 6.
    EXPECT_EQ(r->journal, (Journal{"begin@0", "flag@6"}));

    // Already true: no wait at all.
    r->journal.clear();
    r->StartRoutine(r->WaitFlag());
    EXPECT_EQ(r->journal, (Journal{"begin@6", "flag@6"}));
}

TEST_F(Routines, AwaitingARoutineRunsItToCompletionInsideTheCaller) {
    Runner* r = MakeRunner();
    RoutineHandle h = r->StartRoutine(r->Outer());
    // Two inner waits of 30 frames end at frame 60, with one frame to spare. The second one starts
    // in frame 30, where the first ended, so passing from child to caller and into the next child
    // costs no frame.
    TickFrames(61);
    EXPECT_EQ(r->journal, (Journal{"outer-begin@0", "inner-begin@0", "inner-end@30", "outer-middle@30",
                                   "inner-begin@30", "inner-end@60", "outer-end@60"}));
    EXPECT_FALSE(h.IsRunning());
}

TEST_F(Routines, NestingSeveralLevelsDeepUnwindsInOrder) {
    Runner* r = MakeRunner();
    r->StartRoutine(r->Top());
    TickFrames(1);
    // One wait at the bottom holds up three levels. When it ends, each caller resumes in the same
    // frame, innermost first.
    EXPECT_EQ(r->journal, (Journal{"deepest@1", "middle@1", "top@1"}));

    r->journal.clear();
    r->StartRoutine(r->CallsNoWaitChild());
    // Both notes are there before any tick, because awaiting a child that never waits does not
    // suspend the caller until the next frame.
    EXPECT_EQ(r->journal, (Journal{"child@1", "after-child@1"}));
    TickFrames(1);
    EXPECT_EQ(r->journal.back(), "later@2");
}

TEST_F(Routines, StopWhenTheirOwnerIsDeactivatedAndStayStopped) {
    Runner* r = MakeRunner();
    RoutineHandle h = r->StartRoutine(r->Ticker());
    TickFrames(2);
    r->gameObject()->SetActive(false);
    EXPECT_FALSE(h.IsRunning());
    TickFrames(2);
    r->gameObject()->SetActive(true);
    TickFrames(2);
    EXPECT_EQ(r->journal, (Journal{"tick@1", "tick@2"})) << "reactivation does not resume old routines";
}

TEST_F(Routines, StopWhenTheirOwnerIsDisabledOrAParentIsDeactivated) {
    GameObject* parent = GameObject::Create("Parent");
    Runner* r = GameObject::Create("Child", &parent->transform())->AddComponent<Runner>();
    RoutineHandle a = r->StartRoutine(r->Ticker());
    // The Runner's own object is not touched here, so the routine has to stop because of its
    // parent's state.
    parent->SetActive(false);
    EXPECT_FALSE(a.IsRunning());
    parent->SetActive(true);
    // A new routine is needed, since the first stays stopped after the parent returns. This one
    // tests disabling the component while its object is active.
    RoutineHandle b = r->StartRoutine(r->Ticker());
    r->SetEnabled(false);
    EXPECT_FALSE(b.IsRunning());
    TickFrames(3);
    // Both tickers were stopped before the first frame, so neither got past its first wait.
    EXPECT_TRUE(r->journal.empty());
}

TEST_F(Routines, StopWhenTheirOwnerIsDestroyed) {
    Runner* r = MakeRunner();
    RoutineHandle h = r->StartRoutine(r->Ticker());
    TickFrames(1);
    Destroy(r->gameObject());
    TickFrames(1);  // the routine still runs this frame: destroy takes effect at the end of it
    EXPECT_FALSE(h.IsRunning());
    TickFrames(3);
    EXPECT_EQ(World::Get().ObjectCount(), 0);
}

TEST_F(Routines, StopRoutineEndsOnlyThatRoutine) {
    Runner* r = MakeRunner();
    RoutineHandle slow = r->StartRoutine(r->WaitScaled(0.5f));
    RoutineHandle ticker = r->StartRoutine(r->Ticker());
    // The ticker is stopped while still in its first wait, so the journal must hold no tick. The
    // slow routine on the same owner goes on to frame 30.
    r->StopRoutine(ticker);
    TickFrames(31);
    EXPECT_FALSE(ticker.IsRunning());
    EXPECT_EQ(r->journal, (Journal{"begin@0", "end@30"}));
    EXPECT_FALSE(slow.IsRunning()) << "finished";
}

TEST_F(Routines, DoNotStartOnAnInactiveObject) {
    // The last argument creates the object inactive.
    GameObject* g = GameObject::Create("Off", nullptr, false);
    Runner* r = g->AddComponent<Runner>();
    RoutineHandle h = r->StartRoutine(r->WaitScaled(0.1f));
    // A refused start still returns a handle that can be asked, and the body has not run even to
    // its first note.
    EXPECT_FALSE(h.IsRunning());
    EXPECT_TRUE(r->journal.empty());
}

TEST_F(Routines, ARoutineThatDeactivatesItsOwnObjectEndsAtItsNextWait) {
    Runner* r = MakeRunner();
    RoutineHandle h = r->StartRoutine(r->HidesOwnerThenWaits());
    TickFrames(3);
    EXPECT_EQ(r->journal, (Journal{"after-hide@1"}));
    EXPECT_FALSE(h.IsRunning());
}

TEST_F(Routines, AnExceptionEndsTheRoutineWithAnErrorLineAndTheGameGoesOn) {
    // Created before the routines start, so that it is listening when the error is logged.
    EventCapture log;
    Runner* r = MakeRunner();
    RoutineHandle failing = r->StartRoutine(r->Fails());
    RoutineHandle ticker = r->StartRoutine(r->Ticker());
    TickFrames(3);
    EXPECT_FALSE(failing.IsRunning());
    EXPECT_TRUE(ticker.IsRunning());
    // ASSERT rather than EXPECT, because the next line indexes the first entry.
    ASSERT_EQ(log.Logs("error").size(), 1u);
    EXPECT_NE(log.Logs("error")[0].find("the arrow list was empty"), std::string::npos);
    // Within frame 1 the failing routine comes before the ticker, in the order they were started.
    // The ticker still runs in that frame, so the exception does not cut the engine's pass over
    // the routines short.
    EXPECT_EQ(r->journal, (Journal{"before-throw@1", "tick@1", "tick@2", "tick@3"}));
}

TEST_F(Routines, ManyShortRoutinesOnOneOwnerAllFinish) {
    Runner* r = MakeRunner();
    std::vector<RoutineHandle> handles;
    for (int i = 0; i < 500; ++i) handles.push_back(r->StartRoutine(r->WaitNextFrame()));
    TickFrames(2);
    int running = 0;
    for (auto& h : handles) running += h.IsRunning() ? 1 : 0;
    EXPECT_EQ(running, 0);
    // Three notes from each of 500 routines: one "begin" and two "next".
    EXPECT_EQ(r->journal.size(), 1500u);
}

TEST_F(Routines, AFailureInsideANestedRoutineOrItsConditionEndsTheWholeRoutine) {
    EventCapture log;
    Runner* r = MakeRunner();
    RoutineHandle nested = r->StartRoutine(r->ParentOfFailingChild());
    // The condition is asked once during this call and answers false. The second call, in frame 1,
    // throws, the same frame in which the nested child fails.
    RoutineHandle condition = r->StartRoutine(r->FailingCondition());
    RoutineHandle ticker = r->StartRoutine(r->Ticker());
    TickFrames(2);
    EXPECT_FALSE(nested.IsRunning());
    EXPECT_FALSE(condition.IsRunning());
    EXPECT_TRUE(ticker.IsRunning());
    EXPECT_EQ(r->journal, (Journal{"tick@1", "tick@2"}));
    auto errors = log.Logs("error");
    ASSERT_EQ(errors.size(), 2u);
    // The errors are expected in starting order, the nested routine's before the condition's.
    EXPECT_NE(errors[0].find("child gave up"), std::string::npos);
    EXPECT_NE(errors[1].find("condition broke"), std::string::npos);
}

TEST_F(Routines, DoNotStartOnADisabledBehaviour) {
    Runner* r = MakeRunner();
    // The object stays active, so this covers the component's own switch, apart from the inactive
    // object tested above.
    r->SetEnabled(false);
    RoutineHandle h = r->StartRoutine(r->WaitScaled(0.1f));
    EXPECT_FALSE(h.IsRunning());
    // Ten frames exceed the 0.1 s wait, so a start that was merely delayed would show up in the
    // journal.
    TickFrames(10);
    EXPECT_TRUE(r->journal.empty());
}
