/*
 * Plays tweens and sequences from one frame system. Tick hands each top-level state a frame delta,
 * Advance turns elapsed time into a position past the delay, Render splits that into loop and
 * local time, and RenderLoop applies eased progress or moves a sequence's timeline. MoveSequence
 * then seeks the pieces through SeekNested, which leads back into Render, so sequences can nest.
 * User callbacks run in the middle of this and may kill the tween, which is why active is tested
 * again after many of them.
 */
#include "platform/time/tween.h"

#include <algorithm>
#include <cmath>

#include "platform/object/world.h"
#include "platform/time/time.h"
#include "platform/time/tween_state.h"

namespace {
struct Engine {
    std::vector<std::shared_ptr<TweenState>> live;  // top-level tweens in creation order
    bool installed = false;                         // its frame system, once per run
};
Engine& E() {
    static Engine e;
    return e;
}

// Float sums of frame deltas miss round numbers by a hair; within this the end counts as reached.
constexpr double Tolerance = 1e-5;

// An empty std::function throws when called, so unset callbacks are skipped here.
void Call(const std::function<void()>& f) {
    if (f) f();
}

int LoopIndexAt(const TweenState& s, float pos) {
    if (s.duration <= 0) return s.loops < 0 ? 0 : std::max(0, s.loops - 1);
    if (s.loops >= 0 && pos >= s.TotalDuration()) return std::max(0, s.loops - 1);
    return static_cast<int>(std::floor(pos / s.duration));
}

void MoveSequence(TweenState& s, float from, float to);

void Rewind(TweenState& s) {
    // Latest pieces first, so the earliest piece's start value is the one left standing.
    for (auto it = s.items.rbegin(); it != s.items.rend(); ++it)
        if (it->tween && it->tween->setupDone) {
            TweenEngine::SeekNested(*it->tween, 0);
            // Cleared after the seek, because a piece of no length reaches its end at 0 and could
            // set the flag again; the next pass can then deliver onComplete anew.
            it->tween->nestedEnded = false;
        }
    s.seqTime = 0;
    s.seqAtStart = true;
}

// Shows loop `loop` at `local` seconds into it.
void RenderLoop(TweenState& s, int loop, float local) {
    float d = s.duration;
    bool backward = s.loopType == LoopType::Yoyo && loop % 2 == 1;
    // No duration means the end is shown at once. In a Yoyo loop with an odd index, 0.25 s into 1
    // s gives 0.25, flipped to 0.75 below.
    float linear = d > 0 ? std::min(1.0f, std::max(0.0f, local / d)) : 1.0f;
    if (backward) linear = 1 - linear;
    Ease ease = s.ease == Ease::Unset ? (s.isSequence ? Ease::Linear : Easing::Default) : s.ease;
    float eased = Easing::Evaluate(ease, linear);
    if (!s.isSequence) {
        if (!s.setupDone) {
            s.setupDone = true;
            if (s.setup) s.setup(s.relative);
        }
        if (s.apply) s.apply(eased, linear);
        return;
    }
    s.setupDone = true;
    // Going to an earlier loop, or on to a later one under Restart, starts the pieces over. Yoyo
    // needs no rewind going forward: after loop 0 of a linear 2 s timeline, 0.5 s into loop 1 is
    // timeline time 1.5, so the pieces just move back from 2 to 1.5.
    if (loop < s.seqLoop || (loop > s.seqLoop && s.loopType == LoopType::Restart)) Rewind(s);
    s.seqLoop = loop;
    float t = eased * d;
    float from = s.seqTime;
    s.seqTime = t;
    MoveSequence(s, from, t);
}

// Moves the tween's loops timeline to `newPos` seconds; true when that is its end.
bool Render(TweenState& s, float newPos) {
    bool end = s.loops >= 0 && newPos >= s.TotalDuration();
    if (end) newPos = s.TotalDuration();
    newPos = std::max(0.0f, newPos);
    int prevLoop = LoopIndexAt(s, s.position);
    int newLoop = LoopIndexAt(s, newPos);
    if (newLoop > prevLoop) {
        // Only the loop being left and the one entered need showing; a very short tween may cross
        // several loops in one frame and only reports them.
        RenderLoop(s, prevLoop, s.duration);
        for (int l = prevLoop; l < newLoop; ++l) {
            s.completedLoops = l + 1;
            Call(s.onStepComplete);
            if (!s.active) return false;
        }
    } else if (newLoop < prevLoop) {
        s.completedLoops = newLoop;
    }
    s.position = newPos;
    RenderLoop(s, newLoop, end ? s.duration : newPos - static_cast<float>(newLoop) * s.duration);
    if (!s.active) return false;
    // LoopIndexAt stops at the last loop, so the crossings above do not count it. With 3 loops
    // they report 1 and 2, and this reports 3, once even if the end is rendered again.
    if (end && s.completedLoops < s.loops) {
        s.completedLoops = s.loops;
        Call(s.onStepComplete);
    }
    return end && s.active;
}

void MoveSequence(TweenState& s, float from, float to) {
    if (to >= from) {
        // Forward steps cover the times after from, up to and including to: a callback at 1.0
        // fires on the step 0.9 to 1.0 and not on 1.0 to 1.1. The first step after a rewind also
        // includes from, which lets callbacks at 0 run.
        bool inclusive = s.seqAtStart;
        s.seqAtStart = false;
        for (size_t i = 0; i < s.items.size() && s.active; ++i) {
            TweenState::Item item = s.items[i];  // a callback may add pieces
            if (item.callback) {
                if ((item.at > from || (inclusive && item.at >= from)) && item.at <= to) item.callback();
                continue;
            }
            float end = item.at + item.span;
            if (to < item.at) continue;                               // not reached yet
            if (from > end || (from == end && !inclusive)) continue;  // already shown at its end
            TweenEngine::SeekNested(*item.tween, std::min(to - item.at, item.span));
        }
        return;
    }
    // Backwards, later pieces move first, so where two drive the same value the earlier one has
    // the last word. Callbacks do not fire in this direction, and pieces not yet set up have
    // nothing to undo.
    for (size_t i = s.items.size(); i-- > 0 && s.active;) {
        TweenState::Item item = s.items[i];
        if (!item.tween || !item.tween->setupDone) continue;
        float end = item.at + item.span;
        if (from <= item.at && to <= item.at) continue;  // still at its start
        if (from >= end && to >= end) continue;          // still at its end
        TweenEngine::SeekNested(*item.tween, std::min(std::max(to - item.at, 0.0f), item.span));
    }
}

void Finish(TweenState& s) {
    // Inactive before the callbacks, so Kill or Complete called from one of them returns at once.
    s.active = false;
    s.complete = true;
    Call(s.onComplete);
    Call(s.onKill);
}

void Advance(TweenState& s, float delta) {
    s.elapsed += delta;
    if (s.elapsed + Tolerance < s.delay) return;
    if (!s.started) {
        s.started = true;
        Call(s.onStart);
        if (!s.active) return;
    }
    double pos = std::max(0.0, s.elapsed - s.delay);
    // Snaps to the exact end: 0.999995 s of a 1 s tween counts as 1, instead of needing one more
    // frame.
    if (s.loops >= 0 && pos + Tolerance >= s.TotalDuration()) pos = s.TotalDuration();
    bool end = Render(s, static_cast<float>(pos));
    if (!s.active) return;
    Call(s.onUpdate);
    if (end && s.active) Finish(s);
}

void Tick() {
    auto list = E().live;  // callbacks may create or kill tweens while we walk
    long frame = Time::frameCount();
    for (auto& s : list) {
        if (!s->active || s->nested) continue;
        if (TweenEngine::TargetDead(*s)) {
            s->active = false;  // silently: callbacks would most likely touch the dead object
            continue;
        }
        // A tween made in frame 10 first moves in frame 11, which leaves the rest of frame 10 for
        // its settings. Paused ones stay in the list, their elapsed time standing still.
        if (s->paused || s->createdFrame >= frame) continue;
        Advance(*s, s->ignoreTimeScale ? Time::unscaledDeltaTime() : Time::deltaTime());
    }
    auto& live = E().live;
    live.erase(std::remove_if(live.begin(), live.end(),
                              [](const std::shared_ptr<TweenState>& s) { return !s->active || s->nested; }),
               live.end());
}
}  // namespace

void TweenEngine::Register(const std::shared_ptr<TweenState>& state) {
    Engine& e = E();
    if (!e.installed) {
        World::Get().InstallSystem(FrameSystem::Tweens, Tick);
        e.installed = true;
    }
    state->createdFrame = Time::frameCount();
    e.live.push_back(state);
}

// Takes a position rather than a delta, so a sequence can move a piece either way. The piece stays
// active at its end, ready for another pass: onStart runs once, while onComplete runs whenever the
// end is reached anew.
void TweenEngine::SeekNested(TweenState& s, float position) {
    if (position + Tolerance < s.delay) {
        if (s.setupDone) Render(s, 0);
        s.nestedEnded = false;
        return;
    }
    if (!s.started) {
        s.started = true;
        Call(s.onStart);
    }
    float pos = position - s.delay;
    if (s.loops >= 0 && pos + Tolerance >= s.TotalDuration()) pos = s.TotalDuration();
    bool end = Render(s, pos);
    Call(s.onUpdate);
    if (end && !s.nestedEnded) {
        s.nestedEnded = true;
        Call(s.onComplete);
    } else if (!end) {
        s.nestedEnded = false;
    }
}

bool TweenEngine::TargetDead(const TweenState& s) {
    for (const auto& t : s.targets)
        if (!t) return true;
    for (const auto& item : s.items)
        if (item.tween && TargetDead(*item.tween)) return true;
    return false;
}

Tween MakeTween(const Object* target, float duration, std::function<void(bool relative)> setup,
                std::function<void(float eased, float linear)> apply) {
    auto s = std::make_shared<TweenState>();
    s->duration = std::max(0.0f, duration);
    s->setup = std::move(setup);
    s->apply = std::move(apply);
    if (target) s->targets.emplace_back(const_cast<Object*>(target));
    TweenEngine::Register(s);
    return Tween(s);
}

Tween& Tween::SetEase(Ease ease) {
    if (state_) state_->ease = ease;
    return *this;
}
Tween& Tween::SetDelay(float seconds) {
    if (state_) state_->delay = std::max(0.0f, seconds);
    return *this;
}
Tween& Tween::SetLoops(int loops, LoopType type) {
    if (state_) {
        // Zero counts as one loop, and every negative number as endless.
        state_->loops = loops < 0 ? -1 : std::max(1, loops);
        state_->loopType = type;
    }
    return *this;
}
Tween& Tween::SetUpdate(bool ignoreTimeScale) {
    if (state_) state_->ignoreTimeScale = ignoreTimeScale;
    return *this;
}
Tween& Tween::SetRelative(bool relative) {
    if (state_) state_->relative = relative;
    return *this;
}
Tween& Tween::SetLink(const Object* object) {
    if (state_ && object) state_->targets.emplace_back(const_cast<Object*>(object));
    return *this;
}
Tween& Tween::OnStart(std::function<void()> callback) {
    if (state_) state_->onStart = std::move(callback);
    return *this;
}
Tween& Tween::OnUpdate(std::function<void()> callback) {
    if (state_) state_->onUpdate = std::move(callback);
    return *this;
}
Tween& Tween::OnStepComplete(std::function<void()> callback) {
    if (state_) state_->onStepComplete = std::move(callback);
    return *this;
}
Tween& Tween::OnComplete(std::function<void()> callback) {
    if (state_) state_->onComplete = std::move(callback);
    return *this;
}
Tween& Tween::OnKill(std::function<void()> callback) {
    if (state_) state_->onKill = std::move(callback);
    return *this;
}

void Tween::Kill(bool complete) {
    // A piece of a sequence cannot be ended on its own; the sequence still moves it.
    if (!state_ || !state_->active || state_->nested) return;
    if (complete) {
        Complete();
        return;
    }
    state_->active = false;
    Call(state_->onKill);
}

void Tween::Complete() {
    auto keep = state_;  // callbacks may drop the last other handle
    if (!keep || !keep->active || keep->nested) return;
    TweenState& s = *keep;
    if (TweenEngine::TargetDead(s)) {
        s.active = false;
        return;
    }
    if (!s.started) {
        s.started = true;
        Call(s.onStart);
        if (!s.active) return;
    }
    // An endless tween has no final position, as TotalDuration is infinite, so the end of the
    // current loop is shown. Under Yoyo at an odd loop index that is the start value.
    if (s.loops < 0) {
        RenderLoop(s, LoopIndexAt(s, s.position), s.duration);
    } else {
        Render(s, s.TotalDuration());
    }
    if (s.active) Finish(s);
}

void Tween::Pause() {
    if (state_) state_->paused = true;
}
void Tween::Play() {
    if (state_) state_->paused = false;
}

bool Tween::IsActive() const { return state_ && state_->active; }
bool Tween::IsPlaying() const { return state_ && state_->active && !state_->paused; }
bool Tween::IsComplete() const { return state_ && state_->complete; }
float Tween::Duration(bool includeLoops) const {
    if (!state_) return 0;
    if (!includeLoops) return state_->duration;
    return state_->loops < 0 ? -1 : state_->TotalDuration();
}
int Tween::CompletedLoops() const { return state_ ? state_->completedLoops : 0; }

namespace TweenEngine {
std::vector<std::shared_ptr<TweenState>>& Live() { return E().live; }
}  // namespace TweenEngine
