#pragma once
#include <functional>
#include <memory>

#include "platform/object/object.h"
#include "platform/time/easing.h"

struct TweenState;
class Sequence;

// How a tween with several loops starts each new loop: Restart jumps back to the start value,
// Yoyo plays the previous loop backwards (there and back is two loops).
enum class LoopType { Restart, Yoyo };

// Tweens advance in a world system after routines, before the animators and the camera.

// Handle to one running tween (made by the helpers in platform/tweens.h) or sequence. Copies share
// the tween; a handle to a finished or killed tween is inert, so keeping one is always safe.
// A tween plays from the frame after it was created: after its delay it takes its start value from
// the target, runs `loops` times, calls OnComplete once and is gone. It dies with its target (and
// with any object given to SetLink): a destroyed target kills it without completing it.
//
//     DOScale(icon->transform(), 1.1f, 0.5f).SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo);
//     DOFade(*image, 0.5f, 0.3f).SetLoops(8, LoopType::Yoyo).OnComplete([this] { ... });
//     Tween t = DOMoveY(label->transform(), 20, 0.4f).SetRelative();   if (t.IsPlaying()) ...
//
// Settings take effect when the tween starts, so set them in the frame the tween is made.
class Tween {
public:
    Tween() = default;

    Tween& SetEase(Ease ease);
    Tween& SetDelay(float seconds);
    // loops: how many times to play; -1 plays without end (then OnComplete never runs).
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    // true: runs on real (unscaled) time, so it plays on while the game is paused or slowed.
    Tween& SetUpdate(bool ignoreTimeScale);
    // The end value is taken as an offset from the start value.
    Tween& SetRelative(bool relative = true);
    // Ties the tween's life to another object as well (value tweens have no target of their own).
    Tween& SetLink(const Object* object);

    Tween& OnStart(std::function<void()> callback);         // once, when the delay is over
    Tween& OnUpdate(std::function<void()> callback);        // after every applied step
    Tween& OnStepComplete(std::function<void()> callback);  // at the end of every loop
    Tween& OnComplete(std::function<void()> callback);      // once, at the very end
    Tween& OnKill(std::function<void()> callback);          // once, when killed or completed
    // (A tween whose target died ends silently: its callbacks would touch the dead object.)

    // Stops it where it is; with `complete` it first jumps to the end and runs OnComplete.
    void Kill(bool complete = false);
    // Jumps to the end (of the last loop; of the current one if endless) and completes.
    void Complete();
    void Pause();
    void Play();

    bool IsActive() const;                           // not yet killed or completed
    bool IsPlaying() const;                          // active and not paused (delays count as playing)
    bool IsComplete() const;                         // ended by reaching its end
    float Duration(bool includeLoops = true) const;  // seconds, without the delay; -1 if endless
    int CompletedLoops() const;

    explicit operator bool() const { return IsActive(); }
    bool operator==(const Tween& o) const { return state_ == o.state_; }

    // Engine: the shared state behind the handle.
    const std::shared_ptr<TweenState>& state() const { return state_; }
    explicit Tween(std::shared_ptr<TweenState> state) : state_(std::move(state)) {}

private:
    std::shared_ptr<TweenState> state_;
};

// Engine: builds a tween of `duration` seconds. `setup` runs when the delay is over (take start
// values there; the bool says whether the tween is relative); `apply` gets the eased progress
// (0..1, more or less while overshooting) and the linear progress of the current loop. `target`
// (may be null) ends the tween when it dies. The tween is registered to play from the next frame.
Tween MakeTween(const Object* target, float duration, std::function<void(bool relative)> setup,
                std::function<void(float eased, float linear)> apply);
