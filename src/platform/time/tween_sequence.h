#pragma once
#include <functional>

#include "platform/time/tween.h"

// A timeline of tweens, intervals and callbacks that plays as one tween: loops, delay, easing of its
// whole timeline, real time and callbacks as on any tween. A tween added to a sequence stops playing
// by itself and becomes part of the timeline (its own delay and loops count as its length; endless
// loops play once). The sequence dies when any of its tweens' targets dies.
//
//     Sequence s = Sequence::Create();
//     s.Append(DOMove(rect, coinsTab, 1)).Append(DOScale(rect, 0, 1)).OnComplete([this] { Pay(); });
//     Sequence rock = Sequence::Create();
//     rock.Append(DORotate(btn, {0, 0, -6}, 0.4f)).Append(DORotate(btn, {0, 0, 8}, 0.4f)).SetLoops(-1);
//
// Set up each piece (ease, delay, loops) before adding it, and build the whole timeline in the
// frame the sequence is made; it starts in the next frame.
class Sequence : public Tween {
public:
    static Sequence Create();
    Sequence() = default;

    Sequence& Append(const Tween& tween);            // after everything so far
    Sequence& Join(const Tween& tween);              // at the same time as the last appended piece
    Sequence& Insert(float at, const Tween& tween);  // at `at` seconds into the timeline
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(float at, std::function<void()> callback);

    // The same settings as on Tween, kept chainable on a sequence.
    Sequence& SetEase(Ease ease) { return Self(Tween::SetEase(ease)); }
    Sequence& SetDelay(float seconds) { return Self(Tween::SetDelay(seconds)); }
    Sequence& SetLoops(int loops, LoopType type = LoopType::Restart) { return Self(Tween::SetLoops(loops, type)); }
    Sequence& SetUpdate(bool ignoreTimeScale) { return Self(Tween::SetUpdate(ignoreTimeScale)); }
    Sequence& SetLink(const Object* object) { return Self(Tween::SetLink(object)); }
    Sequence& OnStart(std::function<void()> cb) { return Self(Tween::OnStart(std::move(cb))); }
    Sequence& OnUpdate(std::function<void()> cb) { return Self(Tween::OnUpdate(std::move(cb))); }
    Sequence& OnStepComplete(std::function<void()> cb) { return Self(Tween::OnStepComplete(std::move(cb))); }
    Sequence& OnComplete(std::function<void()> cb) { return Self(Tween::OnComplete(std::move(cb))); }
    Sequence& OnKill(std::function<void()> cb) { return Self(Tween::OnKill(std::move(cb))); }

private:
    explicit Sequence(Tween t) : Tween(std::move(t)) {}
    Sequence& Self(Tween&) { return *this; }
};
