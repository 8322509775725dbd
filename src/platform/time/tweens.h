#pragma once
#include <functional>

#include "platform/base/math.h"
#include "platform/object/transform.h"
#include "platform/render/colorable.h"
#include "platform/time/tween.h"
#include "platform/time/tween_sequence.h"

// The ready-made tweens: transforms, colours and plain values. Each returns a Tween handle for
// chaining settings (SetEase, SetLoops, OnComplete, ...); see platform/tween.h. Transform tweens die
// with the transform's object; colour tweens die with the Colorable when it is a component.
//
//     DOMoveY(label->transform(), 20, 0.4f).SetRelative().OnComplete([this] { Credit(); });
//     DOShakeScale(icon->transform(), 0.1f, 1, 10, 90, true);
//     Tweens::To([this] { return fill; }, [this](float v) { fill = v; }, 1.f, 2.f).SetLink(this);

// How a rotation tween turns: Fast takes the shortest way to the end angle; FastBeyond360 turns by
// the full difference (e.g. 720 degrees is two turns).
enum class RotateMode { Fast, FastBeyond360 };

// Position (world or local; all axes or x / y only).
Tween DOMove(Transform& transform, Vector3 to, float duration);
Tween DOMoveX(Transform& transform, float to, float duration);
Tween DOMoveY(Transform& transform, float to, float duration);
Tween DOLocalMove(Transform& transform, Vector3 to, float duration);
Tween DOLocalMoveX(Transform& transform, float to, float duration);
Tween DOLocalMoveY(Transform& transform, float to, float duration);

// Rotation in degrees (2D: z matters; x and y are kept as local euler values).
Tween DORotate(Transform& transform, Vector3 toEuler, float duration, RotateMode mode = RotateMode::Fast);
Tween DOLocalRotate(Transform& transform, Vector3 toEuler, float duration, RotateMode mode = RotateMode::Fast);

// Local scale.
Tween DOScale(Transform& transform, Vector3 to, float duration);
Tween DOScale(Transform& transform, float to, float duration);  // all three axes
Tween DOScaleX(Transform& transform, float to, float duration);

// Punches: from the start value towards start + punch and back, swinging `vibrato` times with
// swings against the punch scaled by `elasticity` (0..1); ends exactly at the start value.
Tween DOPunchScale(Transform& transform, Vector3 punch, float duration, int vibrato = 10, float elasticity = 1);

// Shakes: `vibrato` jolts per second (at least one) in random directions of the x/y plane, of size
// `strength` per axis (z is left alone), each new direction within `randomness` degrees (0..180) of
// the opposite of the previous one; with `fadeOut` the jolts shrink to nothing. Punches and shakes
// run on linear time (their ease is not used) and end exactly at the start value.
// Shake directions come from the tweens' own generator, so they never disturb the game's Random.
Tween DOShakeScale(Transform& transform, float duration, float strength = 1, int vibrato = 10, float randomness = 90,
                   bool fadeOut = true);

// Colour and opacity of anything Colorable (images, texts, sprites, skeletons, canvas groups).
Tween DOFade(Colorable& colorable, float toAlpha, float duration);
Tween DOColor(Colorable& colorable, Color to, float duration);

namespace Tweens {
// Value tweens through a getter and a setter. The tween holds no target: use SetLink with the
// object whose fields the callbacks touch, so it cannot outlive them.
Tween To(std::function<float()> getter, std::function<void(float)> setter, float to, float duration);
// A tween that only waits: runs `callback` after `delay` seconds (scaled unless ignoreTimeScale).
Tween DelayedCall(float delay, std::function<void()> callback, bool ignoreTimeScale = false);

// Every tween whose target (or link) is `target`: kill (optionally completing), or count them.
int Kill(const Object* target, bool complete = false);
bool IsTweening(const Object* target);
// Tests and shutdown: kills every tween without completing any.
void KillAll();
int ActiveCount();
}  // namespace Tweens
