#pragma once
#include <exception>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "platform/base/coro.h"

class Behaviour;
struct RoutineState;

// A timed routine: a coroutine owned by a behaviour, resumed by the engine once per frame when its
// wait is over. Waits: Seconds (scaled game time), RealSeconds, EndOfFrame, NextFrame, Until, or
// another Routine (runs it to completion). A routine stops when its owner is disabled, deactivated
// or destroyed. Start it with Behaviour::StartRoutine; it runs to its first wait at once.
class Routine {
public:
    struct promise_type {
        RoutineState* state = nullptr;
        coro::coroutine_handle<> parent;  // the routine awaiting this one, if nested

        Routine get_return_object() { return Routine(coro::coroutine_handle<promise_type>::from_promise(*this)); }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            coro::coroutine_handle<> await_suspend(coro::coroutine_handle<promise_type> h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = coro::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Destroy();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    ~Routine() { Destroy(); }

    // Awaiting a routine runs it inside the caller until it finishes.
    bool await_ready() const noexcept { return !h_ || h_.done(); }
    coro::coroutine_handle<> await_suspend(Handle caller) noexcept;
    void await_resume() const noexcept {}

    Handle handle() const { return h_; }
    bool valid() const { return static_cast<bool>(h_); }

private:
    void Destroy() {
        if (h_) h_.destroy();
        h_ = {};
    }
    Handle h_;
};

// What a suspended routine is waiting for.
enum class WaitKind { None, Seconds, RealSeconds, EndOfFrame, NextFrame, Until };

// The engine's bookkeeping for one started routine (owned jointly by the scheduler and handles).
struct RoutineState {
    Behaviour* owner = nullptr;
    Routine root;
    Routine::Handle leaf;  // innermost suspended coroutine
    WaitKind wait = WaitKind::None;
    double resumeAt = 0;  // clock value for Seconds / RealSeconds
    std::function<bool()> until;
    long waitFrame = 0;  // frame the wait began; resumes no earlier than the next frame
    bool done = false;
    bool stopped = false;
    bool running = false;
};

// Identifies a started routine so it can be stopped; empty once the routine has ended.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<RoutineState> s) : state_(std::move(s)) {}
    bool IsRunning() const {
        auto s = state_.lock();
        return s && !s->done && !s->stopped;
    }
    std::shared_ptr<RoutineState> lock() const { return state_.lock(); }

private:
    std::weak_ptr<RoutineState> state_;
};

// Waits, used as `co_await Seconds(1.5f)`.
struct WaitBase {
    bool await_ready() const noexcept { return false; }
    void await_resume() const noexcept {}
};
struct Seconds : WaitBase {
    float seconds;
    explicit Seconds(float s) : seconds(s) {}
    void await_suspend(Routine::Handle h) const;
};
struct RealSeconds : WaitBase {
    float seconds;
    explicit RealSeconds(float s) : seconds(s) {}
    void await_suspend(Routine::Handle h) const;
};
struct EndOfFrame : WaitBase {
    void await_suspend(Routine::Handle h) const;
};
struct NextFrame : WaitBase {
    void await_suspend(Routine::Handle h) const;
};
// The condition must capture only plain values and pointers: GCC 12 destroys a temporary that owns
// memory inside a `co_await` expression twice (a captured shared_ptr or string corrupts the heap),
// so such captures are refused here. Keep owned state in the behaviour and capture `this`.
struct Until : WaitBase {
    std::function<bool()> condition;
    template <class Condition>
    explicit Until(Condition c) : condition(c) {
        static_assert(std::is_trivially_destructible_v<Condition>,
                      "Until: capture only pointers and plain values (see the note above Until)");
    }
    bool await_ready() const { return condition(); }
    void await_suspend(Routine::Handle h) const;
};
