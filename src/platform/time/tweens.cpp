/*
 * Builds tweens from pairs of closures: one fixes the start and end values, the other writes the
 * value for the current progress. The pair shares a heap-allocated record, so the start closure
 * has to run before the update closure has anything to mix. Transforms and tracked colourables are
 * checked for life when touched. The functions at the end search the engine's live list and treat
 * a sequence as one tween.
 */
#include "platform/time/tweens.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/time/tween_state.h"

namespace {
float Mix(float a, float b, float t) { return a + (b - a) * t; }
Vector3 Mix(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
Color Mix(Color a, Color b, float t) { return Color::Lerp(a, b, t); }  // unclamped, so overshoots work
Color Add(Color a, Color b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }
template <class T>
T Add(T a, T b) {
    return a + b;
}

template <class T>
struct Span {
    T from{};
    T to{};
};

// The common shape of every from-to tween: start value read when the delay ends, end value fixed
// (or relative to the start), progress mixed between them.
template <class T, class Get, class Set>
Tween ValueTween(const Object* target, Get get, Set set, T to, float duration) {
    // Shared through a pointer because the closures hold separate captures; a span captured by
    // value would leave the update closure with a copy that misses the start values.
    auto span = std::make_shared<Span<T>>();
    return MakeTween(
        target, duration,
        [get, span, to](bool relative) {
            span->from = get();
            span->to = relative ? Add(span->from, to) : to;
        },
        [set, span](float eased, float) { set(Mix(span->from, span->to, eased)); });
}

// Transform accessors that go quiet once the transform's object has died.
template <class Read>
auto Getter(Transform& t, Read read) {
    Ref<Transform> ref(&t);
    return [ref, read] {
        Transform* tr = ref.get();
        // A dead transform reads as a value-initialised result, 0 for a float.
        return tr ? read(*tr) : decltype(read(*tr)){};
    };
}
template <class V, class Write>
auto Setter(Transform& t, Write write) {
    Ref<Transform> ref(&t);
    return [ref, write](V v) {
        if (Transform* tr = ref.get()) write(*tr, v);
    };
}

// Signed turn in degrees, within -180..180. From 350 to 10 the difference is -340, which becomes
// +20; from 10 to 350 it is 340, which becomes -20. Exactly half a turn keeps its sign.
float ShortestDelta(float from, float to) {
    float d = std::fmod(to - from, 360.0f);
    if (d > 180) d -= 360;
    if (d < -180) d += 360;
    return d;
}

Tween RotateTween(Transform& transform, Vector3 toEuler, float duration, RotateMode mode, bool world) {
    auto read = [world](Transform& t) {
        Vector3 e = t.localEulerAngles();
        if (world) e.z = t.eulerZ();
        return e;
    };
    auto write = [world](Transform& t, Vector3 e) {
        if (world) {
            // Hands back the current local z, since e.z is a world angle and would be wrong as a
            // local one under a rotated parent; SetEulerZ then places z.
            t.SetLocalEulerAngles({e.x, e.y, t.localEulerAngles().z});
            t.SetEulerZ(e.z);
        } else {
            t.SetLocalEulerAngles(e);
        }
    };
    auto get = Getter(transform, read);
    auto set = Setter<Vector3>(transform, write);
    auto span = std::make_shared<Span<Vector3>>();
    return MakeTween(
        &transform, duration,
        [get, span, toEuler, mode](bool relative) {
            span->from = get();
            // A relative turn is added whole whatever the mode, so 720 means two turns even with
            // Fast.
            if (relative) {
                span->to = span->from + toEuler;
            } else if (mode == RotateMode::Fast) {
                // Stored as start plus delta, so the end may leave 0..360: from 350 towards 10 it
                // is 370, and the plain mix goes forward through 360 instead of back through 180.
                span->to = {span->from.x + ShortestDelta(span->from.x, toEuler.x),
                            span->from.y + ShortestDelta(span->from.y, toEuler.y),
                            span->from.z + ShortestDelta(span->from.z, toEuler.z)};
            } else {
                span->to = toEuler;
            }
        },
        [set, span](float eased, float) { set(Mix(span->from, span->to, eased)); });
}

// The tweens' own generator: shakes are cosmetic and must not shift the game's random draws.
uint32_t NextRandom() {
    // Fixed seed, so the sequence repeats from run to run. The state must not be zero: shifts and
    // xors would keep it there.
    static uint32_t state = 0x2545F491u;
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return state;
}
float RandomRange(float lo, float hi) {
    return lo + (hi - lo) * static_cast<float>(NextRandom() % 100001u) / 100000.0f;
}

// Offset of a punch at linear time t: half-swings that shrink to nothing, those against the punch
// scaled by elasticity.
float PunchCurve(float t, int vibrato, float elasticity) {
    if (t <= 0 || t >= 1) return 0;
    // `vibrato` counts half-swings, at least one. With vibrato 2 and elasticity 0.5, t = 0.25
    // gives 1 * 0.75 = 0.75; t = 0.75 gives -1, scaled to -0.5 and then by 0.25 to -0.125.
    float swing = std::sin(t * static_cast<float>(std::max(1, vibrato)) * Mathf::PI);
    if (swing < 0) swing *= std::max(0.0f, std::min(1.0f, elasticity));
    return swing * (1 - t);
}

// Punches and shakes of the local scale run on linear time around the start value and end exactly
// on it.
Tween OffsetTween(Transform& transform, float duration, const std::function<Vector3(float)>& offsetAt,
                  const std::function<void()>& prepare) {
    Ref<Transform> ref(&transform);
    auto start = std::make_shared<Vector3>();
    return MakeTween(
        &transform, duration,
        [ref, start, prepare](bool) {
            if (Transform* t = ref.get()) *start = t->localScale();
            if (prepare) prepare();
        },
        [ref, start, offsetAt](float, float linear) {
            // Adds the offset to the stored start, not to the current scale, so nothing
            // accumulates between frames and a zero offset lands on the start value.
            if (Transform* t = ref.get()) t->SetLocalScale(*start + offsetAt(linear));
        });
}

Tween Punch(Transform& transform, Vector3 punch, float duration, int vibrato, float elasticity) {
    return OffsetTween(
        transform, duration,
        [punch, vibrato, elasticity](float t) { return punch * PunchCurve(t, vibrato, elasticity); }, nullptr);
}

Tween Shake(Transform& transform, float duration, Vector3 strength, int vibrato, float randomness, bool fadeOut) {
    // Jolts are drawn when the shake starts; between them the offset moves in straight lines.
    auto jolts = std::make_shared<std::vector<Vector3>>();
    auto prepare = [jolts, duration, strength, vibrato, randomness, fadeOut] {
        // `vibrato` is a rate: 10 over 0.5 s gives 5 jolts, 10 over 0.1 s gives 1. Zero or
        // negative rates still give one.
        int count = std::max(1, static_cast<int>(std::lround(static_cast<float>(std::max(0, vibrato)) * duration)));
        float spread = std::max(0.0f, std::min(180.0f, randomness));
        float angle = RandomRange(0, 360);
        jolts->clear();
        for (int i = 0; i < count; ++i) {
            // Five jolts fade as 1, 0.8, 0.6, 0.4, 0.2; the return to rest comes from the last key
            // in offsetAt.
            float size = fadeOut ? 1 - static_cast<float>(i) / static_cast<float>(count) : 1.0f;
            float rad = angle * Mathf::Deg2Rad;
            jolts->push_back({std::cos(rad) * strength.x * size, std::sin(rad) * strength.y * size, 0});
            // Turns to the opposite side, give or take `spread`: at 90 the next direction is 90 to
            // 270 degrees on, at 0 the jolts alternate along one line.
            angle += 180 + RandomRange(-spread, spread);
        }
    };
    auto offsetAt = [jolts](float t) {
        size_t n = jolts->size();
        if (n == 0 || t <= 0 || t >= 1) return Vector3{};
        // Keys: rest at 0, the jolts evenly spaced, rest again at 1.
        float k = t * static_cast<float>(n + 1);
        // With 4 jolts there are 5 stretches: t = 0.5 gives k = 2.5, so i = 2 and f = 0.5, halfway
        // between jolts[1] and jolts[2]. The first stretch starts at rest, the last (i = n) ends
        // there.
        size_t i = static_cast<size_t>(k);
        float f = k - static_cast<float>(i);
        Vector3 a = i == 0 ? Vector3{} : (*jolts)[i - 1];
        Vector3 b = i >= n ? Vector3{} : (*jolts)[i];
        return Vector3::Lerp(a, b, f);
    };
    return OffsetTween(transform, duration, offsetAt, prepare);
}

// A Colorable that is also an engine object is checked before every touch; any other kind cannot
// be, and must outlive its tweens.
auto Alive(Object* object) {
    Ref<Object> ref(object);
    // Tells a Ref that was null from the start from one whose object has died; without it, a
    // Colorable that is no engine object would count as dead.
    bool tracked = object != nullptr;
    return [ref, tracked] { return !tracked || ref.get() != nullptr; };
}
}  // namespace

namespace {
// One component of a transform vector (x or y of a position or scale), the others left as they are.
Tween AxisTween(Transform& transform, Vector3 (Transform::*read)() const, void (Transform::*write)(Vector3),
                float Vector3::*axis, float to, float duration) {
    return ValueTween(&transform, Getter(transform, [read, axis](Transform& t) { return (t.*read)().*axis; }),
                      Setter<float>(transform,
                                    [read, write, axis](Transform& t, float v) {
                                        // Reads the vector afresh before writing, so an x tween
                                        // and a y tween can run on one transform without undoing
                                        // each other.
                                        Vector3 p = (t.*read)();
                                        p.*axis = v;
                                        (t.*write)(p);
                                    }),
                      to, duration);
}
}  // namespace

Tween DOMove(Transform& transform, Vector3 to, float duration) {
    return ValueTween(&transform, Getter(transform, [](Transform& t) { return t.position(); }),
                      Setter<Vector3>(transform, [](Transform& t, Vector3 v) { t.SetPosition(v); }), to, duration);
}
Tween DOMoveX(Transform& transform, float to, float duration) {
    return AxisTween(transform, &Transform::position, &Transform::SetPosition, &Vector3::x, to, duration);
}
Tween DOMoveY(Transform& transform, float to, float duration) {
    return AxisTween(transform, &Transform::position, &Transform::SetPosition, &Vector3::y, to, duration);
}
Tween DOLocalMove(Transform& transform, Vector3 to, float duration) {
    return ValueTween(&transform, Getter(transform, [](Transform& t) { return t.localPosition(); }),
                      Setter<Vector3>(transform, [](Transform& t, Vector3 v) { t.SetLocalPosition(v); }), to, duration);
}
Tween DOLocalMoveX(Transform& transform, float to, float duration) {
    return AxisTween(transform, &Transform::localPosition, &Transform::SetLocalPosition, &Vector3::x, to, duration);
}
Tween DOLocalMoveY(Transform& transform, float to, float duration) {
    return AxisTween(transform, &Transform::localPosition, &Transform::SetLocalPosition, &Vector3::y, to, duration);
}

Tween DORotate(Transform& transform, Vector3 toEuler, float duration, RotateMode mode) {
    return RotateTween(transform, toEuler, duration, mode, true);
}
Tween DOLocalRotate(Transform& transform, Vector3 toEuler, float duration, RotateMode mode) {
    return RotateTween(transform, toEuler, duration, mode, false);
}

Tween DOScale(Transform& transform, Vector3 to, float duration) {
    return ValueTween(&transform, Getter(transform, [](Transform& t) { return t.localScale(); }),
                      Setter<Vector3>(transform, [](Transform& t, Vector3 v) { t.SetLocalScale(v); }), to, duration);
}
Tween DOScale(Transform& transform, float to, float duration) {
    return DOScale(transform, Vector3{to, to, to}, duration);
}
Tween DOScaleX(Transform& transform, float to, float duration) {
    return AxisTween(transform, &Transform::localScale, &Transform::SetLocalScale, &Vector3::x, to, duration);
}

Tween DOPunchScale(Transform& transform, Vector3 punch, float duration, int vibrato, float elasticity) {
    return Punch(transform, punch, duration, vibrato, elasticity);
}

Tween DOShakeScale(Transform& transform, float duration, float strength, int vibrato, float randomness, bool fadeOut) {
    return Shake(transform, duration, {strength, strength, 0}, vibrato, randomness, fadeOut);
}

Tween DOFade(Colorable& colorable, float toAlpha, float duration) {
    Colorable* c = &colorable;
    // Null when the Colorable is not an Object. The tween then has a null target, so Kill and
    // IsTweening cannot find it by that target.
    Object* object = dynamic_cast<Object*>(c);
    auto alive = Alive(object);
    return ValueTween(
        object, [c, alive] { return alive() ? c->GetColor().a : 0.0f; },
        [c, alive](float a) {
            if (!alive()) return;
            // Replaces just alpha in the current colour, so rgb changes made meanwhile survive.
            Color col = c->GetColor();
            col.a = a;
            c->SetColor(col);
        },
        toAlpha, duration);
}

Tween DOColor(Colorable& colorable, Color to, float duration) {
    Colorable* c = &colorable;
    Object* object = dynamic_cast<Object*>(c);
    auto alive = Alive(object);
    return ValueTween(
        object, [c, alive] { return alive() ? c->GetColor() : Color{}; },
        [c, alive](Color v) {
            if (alive()) c->SetColor(v);
        },
        to, duration);
}

Tween Tweens::To(std::function<float()> getter, std::function<void(float)> setter, float to, float duration) {
    return ValueTween(nullptr, std::move(getter), std::move(setter), to, duration);
}

Tween Tweens::DelayedCall(float delay, std::function<void()> callback, bool ignoreTimeScale) {
    return MakeTween(nullptr, 0, nullptr, nullptr)
        .SetDelay(delay)
        .SetUpdate(ignoreTimeScale)
        .OnComplete(std::move(callback));
}

namespace {
// Descends through sequence items, so a sequence matches when a tween at any depth has the target.
bool Involves(const TweenState& s, const Object* target) {
    for (const auto& t : s.targets)
        if (t.get() == target) return true;
    for (const auto& item : s.items)
        if (item.tween && Involves(*item.tween, target)) return true;
    return false;
}
}  // namespace

int Tweens::Kill(const Object* target, bool complete) {
    if (!target) return 0;
    // A copy, so the loop stays valid if killing a tween changes the live list.
    auto list = TweenEngine::Live();
    int killed = 0;
    for (auto& s : list)
        if (s->active && !s->nested && Involves(*s, target)) {
            // Nested tweens are passed over and the kill goes to their outermost sequence: three
            // tweens on the target inside one sequence count as 1.
            Tween(s).Kill(complete);
            ++killed;
        }
    return killed;
}

bool Tweens::IsTweening(const Object* target) {
    if (!target) return false;
    for (auto& s : TweenEngine::Live())
        if (s->active && !s->nested && Involves(*s, target)) return true;
    return false;
}

void Tweens::KillAll() {
    auto& live = TweenEngine::Live();
    // Marked inactive before the list lets go of them, so a holder of the state sees the tween as
    // ended. No completion is run here.
    for (auto& s : live) s->active = false;
    live.clear();
}

int Tweens::ActiveCount() {
    int n = 0;
    for (auto& s : TweenEngine::Live())
        if (s->active && !s->nested) ++n;
    return n;
}
