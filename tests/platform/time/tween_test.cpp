/*
 * Exercises single tweens: a call such as DOMoveX returns a handle, setters are chained onto it,
 * the engine advances the tween frame by frame, and the cases read the target back. A tween takes
 * its start value when it begins, after any delay, and follows scaled game time unless
 * SetUpdate(true) puts it on real time. It stops being active once it completes, is killed or
 * loses its target, yet its handle can still be asked how it ended. Where a halfway value is
 * checked the ease is linear, so 30 frames of 1/60 s give a plain half of a one-second tween.
 */
#include "platform/time/tweens.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/object/game_object.h"
#include "platform/render/colorable.h"
#include "platform/time/time.h"
#include "support/engine_fixture.h"

namespace {
using TweenTest = EngineFixture;

// A component with a tint, standing in for images, texts, sprites and skeletons.
class Swatch : public Behaviour, public Colorable {
public:
    Color GetColor() const override { return color; }
    void SetColor(Color c) override { color = c; }
    // Tweens reach this field through the two Colorable calls above, while the cases set and read
    // it directly.
    Color color = Color::white();
};

GameObject* Thing(const char* name = "thing") { return GameObject::Create(name); }
}  // namespace

TEST_F(TweenTest, ScaledTweenStretchesWithTimeScaleAndEndsOnTheFrameItsTimeIsUp) {
    GameObject* g = Thing();
    bool done = false;
    DOMoveX(g->transform(), 10, 1).SetEase(Ease::Linear).OnComplete([&] { done = true; });
    Time::SetTimeScale(0.5f);
    TickFrames(60);  // one real second is half a second of game time
    EXPECT_NEAR(g->transform().position().x, 5, 1e-3f);
    TickFrames(59);
    // At half speed the one-second tween needs 120 frames, and 119 have run. The next one uses up
    // its time and sets the end value itself, which is why x is then compared exactly.
    EXPECT_FALSE(done);
    TickFrames(1);
    EXPECT_TRUE(done);
    EXPECT_EQ(g->transform().position().x, 10);
}

TEST_F(TweenTest, RealTimeTweenPlaysWhileTheGameIsPaused) {
    GameObject* real = Thing("real");
    GameObject* scaled = Thing("scaled");
    Tween a = DOScale(real->transform(), 2, 0.5f).SetUpdate(true);
    Tween b = DOScale(scaled->transform(), 2, 0.5f);
    // Both tweens are due after 30 frames, but with a scale of 0 only the real-time one gets any
    // time. The other counts as playing all the same: it is starved of time, not paused.
    Time::SetTimeScale(0);
    TickFrames(30);
    EXPECT_FALSE(a.IsActive());
    EXPECT_TRUE(a.IsComplete());
    EXPECT_EQ(real->transform().localScale(), Vector3(2, 2, 2));
    EXPECT_TRUE(b.IsPlaying());
    EXPECT_EQ(scaled->transform().localScale(), Vector3::one());
}

TEST_F(TweenTest, DelayWaitsAndTheStartValueIsTakenWhenItEnds) {
    GameObject* g = Thing();
    DOLocalMoveY(g->transform(), 10, 1).SetEase(Ease::Linear).SetDelay(0.5f);
    TickFrames(15);
    EXPECT_EQ(g->transform().localPosition().y, 0);
    g->transform().SetLocalPosition({0, 4, 0});  // moved during the delay: the tween starts from here
    TickFrames(15 + 30);
    // The half-done tween goes from 4 to 10, so it stands at 4 + 0.5 * 6 = 7. A start value taken
    // when the tween was made would have given 5.
    EXPECT_NEAR(g->transform().localPosition().y, 7, 1e-3f);
    TickFrames(30);
    EXPECT_EQ(g->transform().localPosition().y, 10);
}

TEST_F(TweenTest, TweenMadeDuringAFrameStartsCountingFromTheNextFrame) {
    GameObject* g = Thing();
    TickFrames(3);
    struct Starter : Behaviour {
        // Update runs again on later frames; without this flag it would make a new tween each time
        // and overwrite the handle under test.
        bool started = false;
        Tween tween;
        void Update() override {
            if (started) return;
            started = true;
            tween = DOMoveX(transform(), 1, 0.5f);
        }
    };
    auto* s = g->AddComponent<Starter>();
    TickFrames(30);  // the frame that made it does not count
    // The first of these 30 frames runs Update and makes the tween, so only 29 have counted
    // towards the 30 that 0.5 s needs.
    EXPECT_TRUE(s->tween.IsActive());
    TickFrames(1);
    EXPECT_FALSE(s->tween.IsActive());
    EXPECT_EQ(g->transform().position().x, 1);
}

TEST_F(TweenTest, LoopsRestartOrGoBackAndForth) {
    struct Case {
        LoopType type;
        int frames;
        float expected;  // x scale: 1 -> 2 over 0.5 s, two loops
    };
    // One loop takes 30 frames. At 45 both types are halfway through the second loop and read 1.5,
    // yoyo on its way down and restart on its way up again. The rows with 90 frames go past the
    // end at 60 and check that the final value holds.
    const Case cases[] = {
        {LoopType::Yoyo, 15, 1.5f}, {LoopType::Yoyo, 30, 2},       {LoopType::Yoyo, 45, 1.5f},
        {LoopType::Yoyo, 60, 1},    {LoopType::Restart, 15, 1.5f}, {LoopType::Restart, 45, 1.5f},
        {LoopType::Restart, 60, 2}, {LoopType::Yoyo, 90, 1},       {LoopType::Restart, 90, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type == LoopType::Yoyo ? "yoyo" : "restart") + " after " + std::to_string(c.frames));
        // The cases share one test body, so the engine is reset to keep the objects and tweens of
        // one case out of the next.
        ResetEngine();
        GameObject* g = Thing();
        int steps = 0, completes = 0;
        DOScaleX(g->transform(), 2, 0.5f)
            .SetEase(Ease::Linear)
            .SetLoops(2, c.type)
            .OnStepComplete([&] { ++steps; })
            .OnComplete([&] { ++completes; });
        TickFrames(c.frames);
        EXPECT_NEAR(g->transform().localScale().x, c.expected, 1e-3f);
        // A step is counted at the end of a loop, the last one included: 45 frames give 1, and 90
        // would give 3 but is capped at the 2 loops there are.
        EXPECT_EQ(steps, std::min(c.frames / 30, 2));
        EXPECT_EQ(completes, c.frames >= 60 ? 1 : 0);
    }
}

TEST_F(TweenTest, EndlessLoopNeverCompletesUntilKilled) {
    GameObject* g = Thing();
    int completes = 0, kills = 0;
    Tween pulse =
        DOScale(g->transform(), 1.1f, 0.5f).SetLoops(-1, LoopType::Yoyo).OnComplete([&] { ++completes; }).OnKill([&] {
            ++kills;
        });
    // An endless tween has no total length, and -1 stands for that.
    EXPECT_EQ(pulse.Duration(), -1);
    TickFrames(600);
    EXPECT_TRUE(pulse.IsPlaying());
    // 600 frames are 10 s, or 20 loops of 0.5 s. Going out and coming back count as one loop each.
    EXPECT_EQ(pulse.CompletedLoops(), 20);
    EXPECT_EQ(completes, 0);
    pulse.Kill();
    EXPECT_FALSE(pulse.IsActive());
    // A plain Kill leaves the scale where it was and runs OnKill but not OnComplete, so this value
    // must still stand ten frames later.
    Vector3 held = g->transform().localScale();
    TickFrames(10);
    EXPECT_EQ(g->transform().localScale(), held);
    EXPECT_EQ(completes, 0);
    EXPECT_EQ(kills, 1);
}

TEST_F(TweenTest, OnCompleteRunsExactlyOnceHoweverTheTweenEnds) {
    GameObject* g = Thing();
    int natural = 0, forced = 0, silent = 0;
    DOMoveY(g->transform(), 20, 0.4f).SetRelative().OnComplete([&] { ++natural; });
    Tween f = DOMoveX(g->transform(), 3, 10).OnComplete([&] { ++forced; });
    Tween s = DOScale(g->transform(), 5, 10).OnComplete([&] { ++silent; });
    TickFrames(5);
    // Only this first call finds a live tween. The repeated Kill and the Complete after it do
    // nothing, which keeps the count at 1.
    f.Kill(true);  // jumps to its end
    f.Kill(true);
    f.Complete();
    s.Kill();  // stays where it is
    TickFrames(60);
    EXPECT_EQ(natural, 1);
    EXPECT_EQ(forced, 1);
    EXPECT_EQ(silent, 0);
    // Two tweens worked on the same position, one on x and one on y, and neither overwrote the
    // other's axis.
    EXPECT_EQ(g->transform().position(), Vector3(3, 20, 0));
    EXPECT_LT(g->transform().localScale().x, 5);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, TweenDiesWithItsTargetWithoutCallbacks) {
    GameObject* g = Thing();
    auto* swatch = g->AddComponent<Swatch>();
    int endings = 0, updates = 0;
    // Completion and kill share one counter, since neither callback may run when the target goes
    // away.
    Tween move = DOMove(g->transform(), {5, 5, 0}, 1).OnComplete([&] { ++endings; }).OnKill([&] { ++endings; });
    Tween fade = DOFade(*swatch, 0, 1).OnUpdate([&] { ++updates; });
    TickFrames(1);
    Destroy(g);
    TickFrames(1);  // the object goes at the end of this frame
    // The fade could still run in the frames before the object went, so the count starts over and
    // covers only the time after that.
    updates = 0;
    TickFrames(120);  // would touch freed memory under the sanitizers if the tweens lived on
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(fade.IsActive());
    EXPECT_FALSE(move.IsComplete());
    EXPECT_EQ(endings, 0);
    EXPECT_EQ(updates, 0);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, ValueTweenDiesWithItsLink) {
    GameObject* owner = Thing();
    float value = 0;
    // A tween over a getter and a setter has no target object to watch. SetLink supplies one, and
    // the tween then ends together with it.
    Tween t =
        Tweens::To([&] { return value; }, [&](float v) { value = v; }, 8.f, 1).SetEase(Ease::Linear).SetLink(owner);
    TickFrames(30);
    EXPECT_NEAR(value, 4, 1e-3f);
    Destroy(owner);
    TickFrames(60);
    EXPECT_FALSE(t.IsActive());
    // One more step after Destroy would add 8/60, about 0.13, which this tolerance allows. A tween
    // that lived on would have reached 8.
    EXPECT_NEAR(value, 4, 0.2f);
}

TEST_F(TweenTest, FadeWorksThroughColorableAndKeepsTheTint) {
    GameObject* g = Thing();
    auto* swatch = g->AddComponent<Swatch>();
    swatch->color = Color(1, 0.5f, 0.25f, 1);
    DOFade(*swatch, 0.5f, 0.3f).SetEase(Ease::Linear).SetLoops(8, LoopType::Yoyo);
    TickFrames(9);
    EXPECT_NEAR(swatch->color.a, 0.75f, 1e-3f);
    EXPECT_EQ(swatch->color.r, 1);
    EXPECT_EQ(swatch->color.g, 0.5f);
    // Eight loops of 18 frames make 144. Nine have run, and this adds 18 + 144 - 27 = 135, so it
    // stops exactly on the last frame.
    TickFrames(18 + 8 * 18 - 27);
    EXPECT_EQ(swatch->color.a, 1);  // an even number of yoyo loops ends where it began
    EXPECT_FALSE(Tweens::IsTweening(swatch));

    // Unlike the fade this moves all four channels. The tint is still the one set above with alpha
    // back at 1, so halfway to zero red and alpha are both 0.5.
    DOColor(*swatch, Color(0, 0, 0, 0), 1).SetEase(Ease::Linear);
    TickFrames(30);
    EXPECT_NEAR(swatch->color.r, 0.5f, 1e-3f);
    EXPECT_NEAR(swatch->color.a, 0.5f, 1e-3f);
}

TEST_F(TweenTest, RelativeTweensAddToTheStartValue) {
    GameObject* g = Thing();
    g->transform().SetPosition({2, 5, 0});
    DOMoveY(g->transform(), 20, 0.4f).SetRelative();
    DOLocalMoveX(g->transform(), -3, 0.1f).SetRelative();
    TickFrames(30);
    // The offsets are added to the start values: 5 + 20 for y and 2 - 3 for x. Without SetRelative
    // the result would be (-3, 20).
    EXPECT_EQ(g->transform().position(), Vector3(-1, 25, 0));
}

TEST_F(TweenTest, RotationTakesTheShortWayUnlessToldOtherwise) {
    GameObject* a = Thing("a");
    GameObject* b = Thing("b");
    a->transform().SetLocalEulerAngles({0, 0, 350});
    b->transform().SetLocalEulerAngles({0, 0, 0});
    // From 350 to 10 the short way is 20 degrees up through 360, not 340 back. The angle is not
    // wrapped on the way, so it reads 360 halfway and 370 at the end.
    DOLocalRotate(a->transform(), {0, 0, 10}, 1).SetEase(Ease::Linear);
    // This mode takes the 720 literally as two full turns. By the short way the object would not
    // move at all, as 720 and 0 are the same direction.
    DOLocalRotate(b->transform(), {0, 0, 720}, 1, RotateMode::FastBeyond360).SetEase(Ease::Linear);
    TickFrames(30);
    EXPECT_NEAR(a->transform().localEulerAngles().z, 360, 1e-2f);
    EXPECT_NEAR(b->transform().localEulerAngles().z, 360, 1e-2f);
    TickFrames(30);
    EXPECT_NEAR(a->transform().localEulerAngles().z, 370, 1e-3f);
    EXPECT_NEAR(b->transform().localEulerAngles().z, 720, 1e-3f);
}

TEST_F(TweenTest, PunchAndShakeSwingAroundTheStartAndLandBackOnIt) {
    GameObject* icon = Thing("icon");
    GameObject* box = Thing("box");
    icon->transform().SetLocalScale({1.5f, 1.5f, 1});
    Tween shake = DOShakeScale(icon->transform(), 0.1f, 1, 10, 90, true);
    Tween punch = DOPunchScale(box->transform(), {0.5f, 0.5f, 0}, 0.5f, 4, 1);
    // The minimum starts at the resting scale of 1, so it falls only if the punch really swings
    // below it.
    float shakeMax = 0, punchMax = 0, punchMin = 1;
    // 40 frames outlast both the 0.1 s shake and the 0.5 s punch. The extremes are gathered frame
    // by frame because the end values alone would not show that anything swung.
    for (int i = 0; i < 40; ++i) {
        TickFrames(1);
        Vector3 s = icon->transform().localScale();
        shakeMax = std::max(shakeMax, Vector2(s.x - 1.5f, s.y - 1.5f).magnitude());
        punchMax = std::max(punchMax, box->transform().localScale().x);
        punchMin = std::min(punchMin, box->transform().localScale().x);
    }
    EXPECT_GT(shakeMax, 0.05f);
    EXPECT_LE(shakeMax, 1.0001f);  // never beyond its strength
    EXPECT_GT(punchMax, 1.2f);
    EXPECT_LT(punchMin, 0.9f);  // swings back past the start
    EXPECT_FALSE(shake.IsActive());
    EXPECT_FALSE(punch.IsActive());
    // Compared exactly: the start value has to be put back, not just approached as the swing dies
    // down.
    EXPECT_EQ(icon->transform().localScale(), Vector3(1.5f, 1.5f, 1));
    EXPECT_EQ(box->transform().localScale(), Vector3::one());
}

TEST_F(TweenTest, KillingByTargetStopsOnlyThatTargetsTweens) {
    GameObject* a = Thing("a");
    GameObject* b = Thing("b");
    int completes = 0;
    DOMoveX(a->transform(), 1, 1).OnComplete([&] { ++completes; });
    DOScale(a->transform(), 2, 1).OnComplete([&] { ++completes; });
    Tween other = DOMoveX(b->transform(), 1, 1);
    EXPECT_TRUE(Tweens::IsTweening(&a->transform()));
    // Tweens are looked up by the address of their target. Passing true sends them to their end
    // values with OnComplete, and the result is the number ended, here the move and the scale of
    // a.
    EXPECT_EQ(Tweens::Kill(&a->transform(), true), 2);
    EXPECT_EQ(completes, 2);
    EXPECT_EQ(a->transform().position().x, 1);
    EXPECT_FALSE(Tweens::IsTweening(&a->transform()));
    EXPECT_TRUE(other.IsPlaying());
}

TEST_F(TweenTest, PausedTweenHoldsAndResumesWhereItWas) {
    GameObject* g = Thing();
    Tween t = DOMoveX(g->transform(), 1, 1).SetEase(Ease::Linear);
    TickFrames(30);
    t.Pause();
    EXPECT_FALSE(t.IsPlaying());
    TickFrames(30);
    EXPECT_NEAR(g->transform().position().x, 0.5f, 1e-3f);
    t.Play();
    TickFrames(30);
    // 30 frames before the pause and 30 after it make the full second. The 30 paused frames in
    // between count for nothing.
    EXPECT_EQ(g->transform().position().x, 1);
}

TEST_F(TweenTest, DelayedCallRunsOnceAfterItsDelay) {
    int calls = 0;
    Tweens::DelayedCall(0.5f, [&] { ++calls; });
    // The last argument puts this call on real time. It adds 10 where the other adds 1, so the sum
    // tells which of them ran and how often.
    Tweens::DelayedCall(
        0.5f, [&] { calls += 10; }, true);
    Time::SetTimeScale(0);
    TickFrames(29);
    EXPECT_EQ(calls, 0);
    TickFrames(1);
    EXPECT_EQ(calls, 10);
    Time::SetTimeScale(1);
    TickFrames(60);
    // The game-time call got nothing while the scale was 0 and ran after its own 0.5 s here. 10 +
    // 1 shows that neither ran twice.
    EXPECT_EQ(calls, 11);
}
