/*
 * Implements what happens when a routine suspends, fails or ends. Nested routines share the
 * RoutineState of the one that was started, and its leaf names the coroutine to resume: awaiting
 * moves it down to the child, finishing moves it back to the parent. The timed waits only record
 * in that state what they wait for.
 */
#include "platform/time/routine.h"

#include "platform/base/log.h"
#include "platform/time/time.h"

// The returned handle is resumed directly, without a nested call; the no-op handle gives control
// back to whoever resumed the routine.
coro::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(
    coro::coroutine_handle<promise_type> h) noexcept {
    promise_type& p = h.promise();
    if (p.parent && !p.state->stopped) {
        // Back to the awaiting routine, which continues at once.
        p.state->leaf = Routine::Handle::from_address(p.parent.address());
        return p.parent;
    }
    if (!p.parent) p.state->done = true;
    return coro::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() {
    // A failing routine ends; the game goes on.
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Error(std::string("routine failed: ") + e.what());
    } catch (...) {
        Log::Error("routine failed");
    }
    // Stops the whole chain: FinalAwaiter sees this flag and does not resume the parent.
    if (state) state->stopped = true;
}

coro::coroutine_handle<> Routine::await_suspend(Handle caller) noexcept {
    promise_type& p = h_.promise();
    p.parent = caller;
    p.state = caller.promise().state;
    p.state->leaf = h_;
    return h_;
}

namespace {
void Arm(Routine::Handle h, WaitKind kind, double at) {
    RoutineState* s = h.promise().state;
    s->leaf = h;
    s->wait = kind;
    s->resumeAt = at;
    s->waitFrame = Time::frameCount();
}
}  // namespace

// The target lies on the scaled clock, so a pause holds this wait but not RealSeconds.
void Seconds::await_suspend(Routine::Handle h) const { Arm(h, WaitKind::Seconds, Time::timeAsDouble() + seconds); }
void RealSeconds::await_suspend(Routine::Handle h) const {
    Arm(h, WaitKind::RealSeconds, Time::realtimeAsDouble() + seconds);
}
void EndOfFrame::await_suspend(Routine::Handle h) const { Arm(h, WaitKind::EndOfFrame, 0); }
void NextFrame::await_suspend(Routine::Handle h) const { Arm(h, WaitKind::NextFrame, 0); }
void Until::await_suspend(Routine::Handle h) const {
    Arm(h, WaitKind::Until, 0);
    h.promise().state->until = condition;
}
