/*
 * Builds sequences out of tweens, advances the engine by whole frames and checks which piece is
 * moving, which callbacks ran and when the sequence ends. Append puts a piece at the current end
 * of the timeline, Join starts it together with the piece appended before it, and Insert places it
 * at a given time, so the duration is the furthest end among them. Loops, delay, real-time mode
 * and the loss of a target act on the sequence as a whole. Frames turns seconds into the frame
 * counts that TickFrames takes.
 */
#include "platform/time/tween_sequence.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/object/game_object.h"
#include "platform/time/time.h"
#include "platform/time/tweens.h"
#include "support/engine_fixture.h"

namespace {
using TweenSequenceTest = EngineFixture;

// Frames of 1/60 s that make `seconds`.
int Frames(float seconds) { return static_cast<int>(seconds * 60 + 0.5f); }
}  // namespace

TEST_F(TweenSequenceTest, AppendedPiecesPlayOneAfterAnother) {
    GameObject* label = GameObject::Create("label");
    int completes = 0;
    Sequence s = Sequence::Create();
    s.Append(DOMove(label->transform(), {10, 0, 0}, 1).SetEase(Ease::Linear))
        .Append(DOScale(label->transform(), 0, 1).SetEase(Ease::Linear))
        .OnComplete([&] { ++completes; });
    EXPECT_EQ(s.Duration(), 2);
    TickFrames(Frames(0.5f));
    EXPECT_NEAR(label->transform().position().x, 5, 1e-3f);
    EXPECT_EQ(label->transform().localScale(), Vector3::one());  // the second piece has not begun
    // 1.5 s have now passed: the move ended at 1 s, and the scale is halfway from 1 to 0.
    TickFrames(Frames(1));
    EXPECT_EQ(label->transform().position().x, 10);
    EXPECT_NEAR(label->transform().localScale().x, 0.5f, 1e-3f);
    TickFrames(Frames(0.5f));
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(label->transform().localScale(), Vector3::zero());
    TickFrames(30);
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(s.IsActive());
}

TEST_F(TweenSequenceTest, JoinAndInsertPlaceCallbacksAndPiecesOnTheTimeline) {
    GameObject* a = GameObject::Create("a");
    std::vector<std::string> order;
    auto mark = [&](const char* what) { return [&order, what] { order.push_back(what); }; };
    Sequence s = Sequence::Create();
    s.AppendCallback(mark("begin"))
        .Append(DOMoveX(a->transform(), 1, 0.5f).OnComplete(mark("moved")))
        .Join(DOScaleX(a->transform(), 3, 1).OnComplete(mark("scaled")))
        .AppendInterval(0.25f)
        .AppendCallback(mark("after interval"))
        .Insert(0.25f, DOMoveY(a->transform(), 2, 0.5f).OnStart(mark("lift starts")))
        .InsertCallback(0.1f, mark("at 0.1"));
    // The move fills 0 to 0.5 and the joined scale 0 to 1, so the interval runs from 1 to 1.25.
    // The piece inserted at 0.25 ends at 0.75 and does not lengthen the timeline.
    EXPECT_EQ(s.Duration(), 1.25f);
    TickFrames(Frames(0.5f));
    EXPECT_EQ(a->transform().position().x, 1);
    EXPECT_GT(a->transform().position().y, 0);  // the inserted lift runs alongside
    TickFrames(Frames(0.75f));
    EXPECT_EQ(a->transform().localScale().x, 3);
    EXPECT_EQ(a->transform().position().y, 2);
    // Callbacks run by their place on the timeline and not by the order of the calls above: 0,
    // 0.1, 0.25, 0.5, 1 and 1.25 s.
    const std::vector<std::string> expected = {"begin", "at 0.1", "lift starts", "moved", "scaled", "after interval"};
    EXPECT_EQ(order, expected);
}

TEST_F(TweenSequenceTest, EndlessRestartLoopRocksFromTheStartEachTime) {
    GameObject* button = GameObject::Create("shopButton");
    int loops = 0;
    float atLoopEnd = 0;
    Sequence rock = Sequence::Create();
    rock.Append(DORotate(button->transform(), {0, 0, -6}, 0.4f).SetEase(Ease::Linear))
        .Append(DORotate(button->transform(), {0, 0, 8}, 0.4f).SetEase(Ease::Linear))
        .SetLoops(-1, LoopType::Restart)
        .OnStepComplete([&] {
            ++loops;
            atLoopEnd = button->transform().localEulerAngles().z;
        });
    TickFrames(Frames(0.4f));
    EXPECT_NEAR(button->transform().localEulerAngles().z, -6, 1e-3f);
    TickFrames(Frames(0.4f));
    EXPECT_EQ(loops, 1);
    EXPECT_NEAR(atLoopEnd, 8, 1e-3f);
    // A new loop begins from the first piece's start value again.
    TickFrames(Frames(0.2f));
    // The first piece turns from 0 to -6 in 0.4 s, so 0.2 s into the new loop it stands at -3. Had
    // the loop started from the 8 degrees it ended on, this would read 1.
    EXPECT_NEAR(button->transform().localEulerAngles().z, -3, 1e-3f);
    TickFrames(Frames(0.8f * 10));
    // A loop lasts 0.8 s, so the 8 s just played add ten loops to the first one and leave the
    // sequence at the same 0.2 s within its loop.
    EXPECT_EQ(loops, 11);
    EXPECT_TRUE(rock.IsPlaying());
}

TEST_F(TweenSequenceTest, YoyoSequencePlaysBackwardsToItsStart) {
    GameObject* hand = GameObject::Create("hand");
    Sequence s = Sequence::Create();
    s.Append(DOScale(hand->transform(), 0.7f, 0.3f).SetEase(Ease::Linear))
        .Append(DOMoveX(hand->transform(), 4, 0.2f).SetEase(Ease::Linear))
        .SetLoops(2, LoopType::Yoyo);
    TickFrames(Frames(0.5f));
    EXPECT_EQ(hand->transform().position().x, 4);
    EXPECT_NEAR(hand->transform().localScale().x, 0.7f, 1e-4f);
    // The way back runs the pieces in reverse order, so the 0.2 s move is undone first while the
    // scale still holds its end value.
    TickFrames(Frames(0.2f));  // back through the move
    EXPECT_NEAR(hand->transform().position().x, 0, 1e-4f);
    EXPECT_NEAR(hand->transform().localScale().x, 0.7f, 1e-4f);
    TickFrames(Frames(0.3f));
    EXPECT_FALSE(s.IsActive());
    EXPECT_EQ(hand->transform().localScale(), Vector3::one());
}

TEST_F(TweenSequenceTest, SequenceDiesWhenATargetOfAPieceDies) {
    GameObject* keep = GameObject::Create("keep");
    GameObject* doomed = GameObject::Create("doomed");
    int completes = 0, callbacks = 0;
    Sequence s = Sequence::Create();
    s.Append(DOMoveX(keep->transform(), 1, 0.5f))
        .Append(DOMoveX(doomed->transform(), 1, 0.5f))
        .AppendCallback([&] { ++callbacks; })
        .OnComplete([&] { ++completes; });
    TickFrames(10);
    // After 10 frames the sequence is still in its first piece, whose target lives on. Losing the
    // target of a piece that has not begun is enough to end it all, without the later callback or
    // OnComplete.
    Destroy(doomed);
    TickFrames(90);
    EXPECT_FALSE(s.IsActive());
    EXPECT_EQ(completes, 0);
    EXPECT_EQ(callbacks, 0);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenSequenceTest, DelayEaseAndRealTimeApplyToTheWholeSequence) {
    GameObject* g = GameObject::Create("panel");
    bool done = false;
    Sequence s = Sequence::Create();
    s.Append(DOMoveX(g->transform(), 2, 1).SetEase(Ease::Linear)).SetDelay(0.5f).SetUpdate(true).OnComplete([&] {
        done = true;
    });
    // SetUpdate(true) puts the sequence on real time, so it must advance although game time stands
    // still from here on.
    Time::SetTimeScale(0);
    TickFrames(Frames(0.5f));
    EXPECT_NEAR(g->transform().position().x, 0, 1e-4f);
    // The first 0.5 s went into the delay, so this half second is half of the one-second move from
    // 0 to 2.
    TickFrames(Frames(0.5f));
    EXPECT_NEAR(g->transform().position().x, 1, 1e-3f);
    TickFrames(Frames(0.5f));
    EXPECT_TRUE(done);
    EXPECT_EQ(g->transform().position().x, 2);
}

TEST_F(TweenSequenceTest, APieceCannotJoinTwoSequences) {
    GameObject* g = GameObject::Create("g");
    Tween move = DOMoveX(g->transform(), 1, 1);
    Sequence first = Sequence::Create();
    Sequence second = Sequence::Create();
    first.Append(move);
    // The piece already belongs to the first sequence, so this call adds nothing and the second
    // one stays empty with a duration of 0.
    second.Append(move);
    EXPECT_EQ(first.Duration(), 1);
    EXPECT_EQ(second.Duration(), 0);
}
