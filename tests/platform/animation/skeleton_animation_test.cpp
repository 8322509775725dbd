/*
 * Plays skeleton animations and checks which events and completions are reported, when they come,
 * and what pose or drawing results. The first tests build an AnimationState on a small in-memory
 * figure and step it by hand through Advance, while a Recorder keeps its signals in one ordered
 * log. The later tests put SkeletonAnimation or SkeletonGraphic on a game object and let the
 * fixture's TickFrames drive the state, so global time scale, transforms, skins and drawing come
 * into play. Several timing checks look a few frames before and after the expected moment, because
 * time moves in steps of 1/60 s.
 */
#include "platform/animation/skeleton_animation.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/animation/animation_state.h"
#include "platform/animation/skeleton_data.h"
#include "platform/animation/skeleton_graphic.h"
#include "platform/render/colorable.h"
#include "support/engine_fixture.h"

namespace {

// A one-armed test figure: "swing" (0.5 s) hits at 0.2 s, "wave" (0.4 s) ticks at 0 and 0.3 s.
const char* TestSkeleton = R"({
  "bones": [{"name": "root"}, {"name": "arm", "parent": "root", "x": 1, "y": 0, "length": 1},
            {"name": "hand", "parent": "arm", "x": 1, "y": 0}],
  "slots": [{"name": "arm", "bone": "arm", "attachment": "arm"}],
  "skins": {"default": {"palette": {"cloth": "#ff0000"},
                        "attachments": {"arm": {"arm": [{"circle": [0, 0], "r": 0.5, "fill": "cloth", "outline": "none"}]}}},
            "blue": {"palette": {"cloth": "#0000ff"}}},
  "events": ["hit", "tick"],
  "animations": {
    "swing": {"bones": {"arm": {"rotate": [[0, 0], [0.5, 90]]}}, "events": [[0.2, "hit"]]},
    "wave": {"bones": {"arm": {"translate": [[0, 0, 0], [0.4, 0, 1]]}}, "events": [[0, "tick"], [0.3, "tick"]]},
    "still": {"duration": 1}
  }
})";

// Reports the parser's own message when the figure does not parse. Callers hold the result in a
// local declared before the state and skeleton built from it, so the data is destroyed after them.
std::unique_ptr<SkeletonData> TestData() {
    std::string error;
    auto data = SkeletonData::Parse("Test", TestSkeleton, &error);
    EXPECT_NE(data, nullptr) << error;
    return data;
}

// What a state reported, in order: "complete:<animation>" and "event:<name>".
struct Recorder {
    // Both signals write to this one list, so a test can check the order between an event and a
    // completion, not just how many there were.
    std::vector<std::string> log;
    void Complete(const std::string& name) { log.push_back("complete:" + name); }
    void Fired(const std::string& name) { log.push_back("event:" + name); }
    // Call this before the state is advanced, since whatever was reported earlier is missing from
    // the log. The recorder passes its own address, so it has to stay in place while the state can
    // still report.
    void Listen(AnimationState& s) {
        s.OnComplete.Subscribe(this, &Recorder::Complete);
        s.OnEvent.Subscribe(this, &Recorder::Fired);
    }
};

// Rounds the span up to whole steps: 0.45 s takes 27 steps, while 0.17 s takes 11 and ends at
// about 0.183 s. The 1e-5 slack absorbs the rounding error of adding up the steps, which could
// otherwise cost one step too many on a span such as 0.1 s.
void Advance(AnimationState& s, float seconds, float step = 1 / 60.f) {
    for (float t = 0; t < seconds - 1e-5f; t += step) s.Update(step);
}

}  // namespace

// The span ends 0.1 s after the third hit and 0.2 s before the third loop end, so a frame of
// rounding cannot change the expected log.
TEST(AnimationState, LoopingEntryReportsCompletionAndEventsOnEveryLoop) {
    auto data = TestData();
    AnimationState state(*data);
    Recorder r;
    r.Listen(state);
    ASSERT_NE(state.SetAnimation(0, "swing", true), nullptr);
    Advance(state, 1.3f);  // three hits (0.2, 0.7, 1.2) and two loop ends (0.5, 1.0)
    std::vector<std::string> expected = {"event:hit", "complete:swing", "event:hit", "complete:swing", "event:hit"};
    EXPECT_EQ(r.log, expected);
}

TEST(AnimationState, OneLargeStepStillReportsEveryPassInOrder) {
    auto data = TestData();
    AnimationState state(*data);
    Recorder r;
    r.Listen(state);
    state.SetAnimation(0, "wave", true);
    state.Update(0.85f);  // ticks at 0, 0.3, 0.4, 0.7, 0.8; loop ends at 0.4 and 0.8
    // Where a loop end and the opening tick share a moment, as at 0.4 s, the completion of the old
    // pass must come before the tick of the new one.
    std::vector<std::string> expected = {"event:tick", "event:tick",    "complete:wave", "event:tick",
                                         "event:tick", "complete:wave", "event:tick"};
    EXPECT_EQ(r.log, expected);
}

TEST(AnimationState, QueuedEntryStartsWhenThePreviousEnds) {
    auto data = TestData();
    AnimationState state(*data);
    Recorder r;
    r.Listen(state);
    state.SetAnimation(0, "swing", false);
    // A delay of 0 means "when the previous entry ends", not "at once": wave waits in the queue
    // until swing's 0.5 s are over.
    state.AddAnimation(0, "wave", true, 0);
    EXPECT_EQ(state.QueuedCount(0), 1);
    Advance(state, 0.45f);
    EXPECT_EQ(state.GetCurrent(0)->name(), "swing");
    Advance(state, 0.1f);  // swing ends at 0.5 and wave takes over
    EXPECT_EQ(state.GetCurrent(0)->name(), "wave");
    EXPECT_EQ(state.QueuedCount(0), 0);
    // 0.95 s have now passed in total, so wave is at 0.45 s: its ticks at 0 and 0.3, its
    // completion at 0.4 and the next opening tick have been reported.
    Advance(state, 0.4f);  // wave's second pass begins with its opening tick
    std::vector<std::string> expected = {"event:hit",  "complete:swing", "event:tick",
                                         "event:tick", "complete:wave",  "event:tick"};
    EXPECT_EQ(r.log, expected);
}

TEST(AnimationState, QueueDelaysCountFromThePreviousEntrysStart) {
    struct Case {
        float delay;     // as passed to AddAnimation
        float startsAt;  // seconds after swing started
    };
    // A positive delay counts from swing's start, a negative one counts back from its end (0.5 -
    // 0.1 = 0.4), and zero is the end itself. Each case is looked at on both sides of the change:
    // for 0.2 s the two checks fall at about 0.183 s and 0.25 s.
    for (Case c : {Case{0.2f, 0.2f}, Case{-0.1f, 0.4f}, Case{0, 0.5f}}) {
        auto data = TestData();
        AnimationState state(*data);
        state.SetAnimation(0, "swing", false);
        state.AddAnimation(0, "wave", false, c.delay);
        Advance(state, c.startsAt - 0.03f);
        EXPECT_EQ(state.GetCurrent(0)->name(), "swing") << c.delay;
        Advance(state, 0.06f);
        EXPECT_EQ(state.GetCurrent(0)->name(), "wave") << c.delay;
    }
}

TEST(AnimationState, NonLoopingEntryCompletesOnceAndHoldsItsLastPose) {
    auto data = TestData();
    AnimationState state(*data);
    // With no mix time the pose read below is swing's own, so the rotation can be compared with
    // its last key of 90 degrees.
    state.DefaultMix = 0;
    Recorder r;
    r.Listen(state);
    state.SetAnimation(0, "swing", false);
    // Four times swing's length, enough for a second hit or completion to show up if the entry
    // were to loop or report its end again.
    Advance(state, 2);
    std::vector<std::string> expected = {"event:hit", "complete:swing"};
    EXPECT_EQ(r.log, expected);
    Skeleton skeleton(*data);
    state.Apply(skeleton);
    EXPECT_NEAR(skeleton.FindBone("arm")->rotation, 90, 1e-3);
    // A finished entry without a successor stays current, which is why its pose can still be
    // applied after the end.
    EXPECT_TRUE(state.GetCurrent(0)->heldAtEnd);
}

TEST(AnimationState, EventsFollowStateAndEntryTimeScales) {
    struct Case {
        float stateScale, entryScale;
        float hitAt;  // seconds of real time until the 0.2 s event
    };
    // The two scales multiply, so the hit arrives after 0.2 / (stateScale * entryScale) seconds: 2
    // and 0.5 cancel out to 0.2 s, and 0.5 alone doubles it to 0.4 s. In no case does the second
    // check reach swing's end at 0.5 s of its own time, so the hit is the only entry expected.
    for (Case c : {Case{1, 1, 0.2f}, Case{0.5f, 1, 0.4f}, Case{1, 0.5f, 0.4f}, Case{2, 0.5f, 0.2f}, Case{1, 2, 0.1f}}) {
        auto data = TestData();
        AnimationState state(*data);
        Recorder r;
        r.Listen(state);
        state.TimeScale = c.stateScale;
        state.SetAnimation(0, "swing", false)->TimeScale = c.entryScale;
        Advance(state, c.hitAt - 0.03f);
        EXPECT_TRUE(r.log.empty()) << c.stateScale << " " << c.entryScale;
        Advance(state, 0.06f);
        EXPECT_EQ(r.log, std::vector<std::string>{"event:hit"}) << c.stateScale << " " << c.entryScale;
    }
}

TEST(AnimationState, ZeroTimeScaleFreezesEverything) {
    auto data = TestData();
    AnimationState state(*data);
    Recorder r;
    r.Listen(state);
    state.SetAnimation(0, "swing", true);
    state.TimeScale = 0;
    Advance(state, 3);
    EXPECT_TRUE(r.log.empty());
    // Compared exactly, because steps scaled by zero must add nothing at all, not merely very
    // little.
    EXPECT_EQ(state.GetCurrent(0)->trackTime, 0);
}

TEST(AnimationState, ClearTrackStopsPlayingWithoutReportingAndUnknownNamesAreRefused) {
    auto data = TestData();
    AnimationState state(*data);
    state.DefaultMix = 0;
    Recorder r;
    r.Listen(state);
    state.SetAnimation(0, "swing", true);
    state.AddAnimation(0, "wave", true, 0);
    // Stops short of the hit at 0.2 s, so the log is still empty when the track is cleared. Had
    // swing or the queued wave gone on, the following second would have filled it.
    Advance(state, 0.1f);
    state.ClearTrack(0);
    Advance(state, 1);
    EXPECT_TRUE(r.log.empty());
    EXPECT_EQ(state.GetCurrent(0), nullptr);
    EXPECT_EQ(state.QueuedCount(0), 0);
    Skeleton skeleton(*data);
    state.Apply(skeleton);
    EXPECT_EQ(skeleton.FindBone("arm")->rotation, 0);  // back to the setup pose

    // A name the data does not have gives null from both calls and leaves the empty track empty,
    // so callers must check the result before setting fields on the entry.
    EXPECT_EQ(state.SetAnimation(0, "jump", false), nullptr);
    EXPECT_EQ(state.AddAnimation(0, "jump", false, 0), nullptr);
    EXPECT_EQ(state.GetCurrent(0), nullptr);
}

TEST(AnimationState, HandlersMayReplaceTheAnimationTheyAreToldAbout) {
    auto data = TestData();
    AnimationState state(*data);
    std::vector<std::string> log;
    // Its value is not used. The address stands in for a subscriber object, which a lambda does
    // not have.
    int token = 0;
    // The pattern of a kind that reappears after its hit: when one animation completes, play another.
    state.OnComplete.Subscribe(&token, [&](const std::string& name) {
        log.push_back(name);
        // Replaces the entry from inside the state's own Update, while that entry's completion is
        // being reported. The name check keeps wave's completion from starting wave again.
        if (name == "swing") state.SetAnimation(0, "wave", false);
    });
    state.SetAnimation(0, "swing", false);
    Advance(state, 1.2f);
    EXPECT_EQ(log, (std::vector<std::string>{"swing", "wave"}));
}

TEST(AnimationState, HigherTracksOverrideTheBonesTheyKey) {
    auto data = TestData();
    AnimationState state(*data);
    state.DefaultMix = 0;
    state.SetAnimation(0, "swing", true);
    state.SetAnimation(1, "wave", true);
    // At 0.25 s swing is halfway to 90 degrees, and wave has moved 0.25 / 0.4 = 0.625 of its one
    // unit. Neither keys what the other does, so both must show in one pose. The tolerances are
    // smaller than one frame's movement, which is 3 degrees and about 0.042 units.
    Advance(state, 0.25f);
    Skeleton skeleton(*data);
    state.Apply(skeleton);
    EXPECT_NEAR(skeleton.FindBone("arm")->rotation, 45, 1.5f);  // track 0 keys rotation
    EXPECT_NEAR(skeleton.FindBone("arm")->y, 0.625f, 0.03f);    // track 1 keys translation
}

using SkeletonAnimationTest = EngineFixture;

namespace {
// Objects take their data from assets/Skeletons; these helpers build real characters.
SkeletonAnimation* MakeCharacter(const std::string& data, Vector3 at = {}) {
    // The data name is set only after AddComponent has returned, so the component has to find its
    // data later, when a test first asks for valid() or state().
    auto* go = GameObject::Create("character");
    go->transform().SetPosition(at);
    auto* ske = go->AddComponent<SkeletonAnimation>();
    ske->skeletonDataName = data;
    return ske;
}
}  // namespace

TEST_F(SkeletonAnimationTest, AdvancesWithScaledGameTimeInTheWorldTick) {
    SkeletonAnimation* ske = MakeCharacter("Fighter");
    ASSERT_TRUE(ske->valid());
    Recorder r;
    r.Listen(*ske->state());
    ske->state()->SetAnimation(0, "Knife/attack_1", false);
    ske->state()->AddAnimation(0, "Knife/idle", true, 0);
    float hit = 0;
    // Leaves the time of the last event in the list. The assertion below stops the test if the
    // attack has no event, as the frame counts would then mean nothing.
    for (const EventKey& e : ske->skeleton()->data().FindAnimation("Knife/attack_1")->events) hit = e.time;
    ASSERT_GT(hit, 0);

    Time::SetTimeScale(0);
    TickFrames(120);
    EXPECT_TRUE(r.log.empty());  // paused

    Time::SetTimeScale(0.5f);  // slow motion: the hit arrives twice as late in real time
    // At half speed an event at 0.2 s would fall on frame 24: this stops at frame 21 with nothing
    // reported, and the next six frames carry it to 27.
    TickFrames(static_cast<int>(hit * 2 * 60) - 3);
    EXPECT_TRUE(r.log.empty());
    TickFrames(6);
    EXPECT_EQ(r.log, std::vector<std::string>{"event:hit"});
    Time::SetTimeScale(1);
    TickFrames(60);
    // Idle loops and may add completions of its own, so only a minimum size is required and just
    // the second entry is compared.
    ASSERT_GE(r.log.size(), 2u);
    EXPECT_EQ(r.log[1], "complete:Knife/attack_1");
    EXPECT_EQ(ske->state()->GetCurrent(0)->name(), "Knife/idle");
}

TEST_F(SkeletonAnimationTest, UnscaledCharactersKeepMovingWhilePaused) {
    SkeletonAnimation* ske = MakeCharacter("Runner");
    ske->useUnscaledTime = true;
    ske->state()->SetAnimation(0, "idle", true);
    Time::SetTimeScale(0);
    TickFrames(30);
    // 30 frames at 60 per second make 0.5 s of real time, and the tolerance is a little more than
    // one frame.
    EXPECT_NEAR(ske->state()->GetCurrent(0)->trackTime, 0.5f, 0.02f);
}

TEST_F(SkeletonAnimationTest, ThrowerFiresItsThrowLaterUnderASlowerEntry) {
    SkeletonAnimation* ske = MakeCharacter("Thrower");
    Recorder r;
    r.Listen(*ske->state());
    ske->state()->SetAnimation(0, "appear", false)->TimeScale = 0.9f;  // 0.45 s event lands at 0.5 s
    // Unscaled, the event would fall on frame 27, so silence after 28 frames shows that the
    // entry's scale is applied. At 0.9 it falls on frame 30, inside the next four.
    TickFrames(28);
    EXPECT_TRUE(r.log.empty());
    TickFrames(4);
    EXPECT_EQ(r.log, std::vector<std::string>{"event:throw"});
}

TEST_F(SkeletonAnimationTest, BoneWorldPositionFollowsTransformAndFlip) {
    auto* go = GameObject::Create("figure");
    go->transform().SetPosition({5, 2, 0});
    auto* ske = go->AddComponent<SkeletonAnimation>();
    ske->skeletonDataName = "Fighter";
    ASSERT_TRUE(ske->valid());

    // The fighter's weapon tip: mirrored skeletons put it on the other side of the object.
    Vector3 tip = ske->GetBoneWorldPosition("tip_Spear");
    float dx = tip.x - 5;
    // A tip level with the object would make the mirror checks below pass without proving
    // anything, since dx and -dx would both be near zero.
    EXPECT_GT(std::fabs(dx), 0.1f);
    ske->skeleton()->ScaleX = -1;
    // An update of zero seconds takes a new pose without moving time on, so the changed ScaleX
    // shows in the bones. The turn and scale of the object further down need no such call.
    ske->UpdateAnimation(0);
    Vector3 flipped = ske->GetBoneWorldPosition("tip_Spear");
    EXPECT_NEAR(flipped.x - 5, -dx, 1e-4);
    EXPECT_NEAR(flipped.y, tip.y, 1e-4);

    // A half turn about the vertical axis mirrors the same way.
    ske->skeleton()->ScaleX = 1;
    ske->UpdateAnimation(0);
    go->transform().SetLocalEulerAngles({0, 180, 0});
    EXPECT_NEAR(ske->GetBoneWorldPosition("tip_Spear").x - 5, -dx, 1e-4);

    // Scale of the object scales the offsets; a missing bone reads as the object's position.
    go->transform().SetLocalEulerAngles({0, 0, 0});
    go->transform().SetLocalScale({2, 2, 1});
    EXPECT_NEAR(ske->GetBoneWorldPosition("tip_Spear").x - 5, 2 * dx, 1e-3);
    EXPECT_EQ(ske->GetBoneWorldPosition("no_such_bone"), go->transform().position());
    EXPECT_EQ(ske->FindBone("no_such_bone"), nullptr);
}

TEST_F(SkeletonAnimationTest, SettingABoneWorldPositionMovesItThere) {
    SkeletonAnimation* ske = MakeCharacter("Fighter", {3, -5, 0});
    ske->skeleton()->ScaleX = -1;
    ske->UpdateAnimation(0);
    // The setter has to undo both the object's position and the flip. With the flip ignored, the
    // wanted offset of +1.5 from x = 3 would end up at 1.5 instead of 4.5.
    ske->SetBoneWorldPosition("body", {4.5f, -3, 0});
    Vector3 body = ske->GetBoneWorldPosition("body");
    EXPECT_NEAR(body.x, 4.5f, 1e-4);
    EXPECT_NEAR(body.y, -3, 1e-4);
    ske->state()->SetAnimation(0, "0/idle", true);
    TickFrames(1);
    EXPECT_NEAR(ske->GetBoneWorldPosition("body").x, 4.5f, 0.05f);  // the offset holds under animation
}

TEST_F(SkeletonAnimationTest, ColourAlphaFadesEveryDrawnShape) {
    SkeletonAnimation* ske = MakeCharacter("Brute");
    Colorable* c = ske;  // fade tweens see it through this
    DrawList full;
    ske->Draw(full);
    ASSERT_FALSE(full.commands().empty());
    c->SetColor({1, 1, 1, 0.5f});
    EXPECT_EQ(c->GetColor().a, 0.5f);
    DrawList half;
    ske->Draw(half);
    // The loop below pairs the commands by index, so both lists must have the same length. At half
    // alpha no shape may be dropped.
    ASSERT_EQ(half.commands().size(), full.commands().size());
    for (size_t i = 0; i < half.commands().size(); ++i)
        EXPECT_NEAR(half.commands()[i].color.a, full.commands()[i].color.a * 0.5f, 1e-5);
    // Fully transparent is a case of its own: the figure adds no commands, rather than commands
    // with zero alpha.
    c->SetColor({1, 1, 1, 0});
    DrawList none;
    ske->Draw(none);
    EXPECT_TRUE(none.commands().empty());
}

TEST_F(SkeletonAnimationTest, SkinsRecolourAndUnknownSkinsChangeNothing) {
    SkeletonAnimation* ske = MakeCharacter("Fighter");
    auto colours = [&] {
        DrawList list;
        ske->Draw(list);
        std::vector<float> out;
        // Folds a colour into one number with unequal weights, so a change of hue shows even at
        // the same brightness: pure red gives 3 and pure blue 7, where a plain sum would give 1
        // for both.
        for (auto& cmd : list.commands()) out.push_back(cmd.color.r * 3 + cmd.color.g * 5 + cmd.color.b * 7);
        return out;
    };
    auto base = colours();
    EXPECT_TRUE(ske->SetSkin("red"));
    EXPECT_EQ(ske->skeleton()->skinName(), "red");
    auto red = colours();
    EXPECT_NE(base, red);
    EXPECT_FALSE(ske->SetSkin("purple"));
    EXPECT_EQ(ske->skeleton()->skinName(), "red");
    EXPECT_EQ(colours(), red);
    // The ninja's mask is a drawing only that skin has.
    size_t before = red.size();
    EXPECT_TRUE(ske->SetSkin("ninja"));
    EXPECT_GT(colours().size(), before);
    EXPECT_NE(ske->skeleton()->GetAttachment(*ske->skeleton()->FindSlot("headgear")), nullptr);
    EXPECT_TRUE(ske->SetSkin("default"));
    // The slot is looked up again through the current skin, so going back to the default one must
    // take the mask away with it.
    EXPECT_EQ(ske->skeleton()->GetAttachment(*ske->skeleton()->FindSlot("headgear")), nullptr);
}

TEST_F(SkeletonAnimationTest, WeaponAnimationsShowTheirWeapon) {
    SkeletonAnimation* ske = MakeCharacter("Fighter");
    Slot* weapon = ske->skeleton()->FindSlot("weapon");
    ASSERT_NE(weapon, nullptr);
    EXPECT_EQ(weapon->attachment, "0");
    ske->state()->SetAnimation(0, "Spear/idle", true);
    TickFrames(1);
    EXPECT_EQ(weapon->attachment, "Spear");
    // Set by hand, a weapon stays once no animation keys the slot.
    ske->state()->ClearTracks();
    // The tracks have to be cleared first, as Spear/idle keys this slot and would set it again on
    // the next tick.
    ske->SetAttachment("weapon", "Katana");
    TickFrames(1);
    EXPECT_EQ(weapon->attachment, "Katana");
    EXPECT_FALSE(ske->SetAttachment("no_slot", "Katana"));
}

TEST_F(SkeletonAnimationTest, UiVariantDrawsOnTheCanvasAndWaitsWhileFrozen) {
    auto* go = GameObject::Create("skeGraphicReady");
    go->transform().SetPosition({960, 600, 0});
    auto* banner = go->AddComponent<SkeletonGraphic>();
    banner->skeletonDataName = "IntroBanner";
    banner->startingAnimation = "ready";
    banner->startingLoop = false;
    // Frozen before any tick, so the banner's track time must still be exactly 0 after five
    // seconds of frames.
    banner->Freeze();
    Recorder r;
    r.Listen(*banner->state());
    TickFrames(300);
    EXPECT_TRUE(r.log.empty());
    EXPECT_EQ(banner->state()->GetCurrent(0)->trackTime, 0);
    banner->Unfreeze();
    // The animation lasts about 1.7 s, or 102 frames: 100 frames fall just short of its end and
    // 105 are past it.
    TickFrames(100);  // 1.67 s
    EXPECT_TRUE(r.log.empty());
    TickFrames(5);
    EXPECT_EQ(r.log, std::vector<std::string>{"complete:ready"});
    TickFrames(200);
    EXPECT_EQ(r.log.size(), 1u);  // completes once

    // Played again and stopped after a third of a second, so that the drawing is taken in the
    // middle of the animation and not from its held end.
    banner->state()->SetAnimation(0, "ready", false);
    TickFrames(20);
    DrawList list;
    banner->Draw(list);
    ASSERT_FALSE(list.commands().empty());
    for (auto& cmd : list.commands()) EXPECT_EQ(cmd.space, DrawSpace::Canvas);
}

TEST_F(SkeletonAnimationTest, MissingDataLeavesNoStateAndDrawsNothing) {
    SkeletonAnimation* ske = MakeCharacter("NoSuchCharacter");
    EXPECT_FALSE(ske->valid());
    EXPECT_EQ(ske->state(), nullptr);
    DrawList list;
    ske->Draw(list);
    EXPECT_TRUE(list.commands().empty());
    TickFrames(2);  // and the engine tick skips it
}

// Bones are posed only when read or drawn; whatever is read must be what the whole pose gives,
// through cross-fades and flips, bit for bit.
TEST_F(SkeletonAnimationTest, BonesReadAloneMatchTheWholePose) {
    SkeletonAnimation* ske = MakeCharacter("Fighter", {2, -4, 0});
    ske->skeleton()->ScaleX = -1;
    // A second skeleton on the same data, posed from the same state. Apply fills it completely on
    // each frame, which gives the reference for bones the component poses one at a time.
    Skeleton whole(ske->state()->data());
    whole.ScaleX = -1;
    AnimationState* state = ske->state();
    state->SetAnimation(0, "Knife/attack_1", false);
    state->AddAnimation(0, "Knife/idle", true, 0);
    const std::vector<std::string> read = {"body", "tip_Knife", "hand_front", "foot_back"};
    // Plain equality without a tolerance, because both ways must do the same arithmetic. A bone
    // missing on either side counts as a difference.
    auto same = [](const Bone* a, const Bone* b) {
        return a && b && a->worldX == b->worldX && a->worldY == b->worldY && a->a == b->a && a->b == b->b &&
               a->c == b->c && a->d == b->d && a->rotation == b->rotation;
    };
    for (int frame = 0; frame < 90; ++frame) {
        TickFrames(1);
        state->Apply(whole);
        // Takes the four names in turn, one per frame, so a bone is compared without the test
        // having asked for the others in that frame.
        const std::string& name = read[static_cast<size_t>(frame) % read.size()];
        ASSERT_TRUE(same(ske->FindBone(name), whole.FindBone(name))) << name << " at frame " << frame;
        Vector3 w = ske->GetBoneWorldPosition(name);
        Vector2 expected = ske->SkeletonToWorld().Apply({whole.FindBone(name)->worldX, whole.FindBone(name)->worldY});
        EXPECT_EQ(w.x, expected.x);
        EXPECT_EQ(w.y, expected.y);
    }
    // The rest of the bones, posed whole when the skeleton is handed out.
    Skeleton* posed = ske->skeleton();
    for (const Bone& b : whole.bones()) EXPECT_TRUE(same(posed->FindBone(b.name()), &b)) << b.name();
}

TEST_F(SkeletonAnimationTest, AFollowedBoneIsDrawnWhereTheWholePoseDrawsIt) {
    SkeletonAnimation* ske = MakeCharacter("Fighter", {2, -4, 0});
    ske->drawScale = 1.25f;
    // Neither the draw scale nor this adjustment is neutral, so a placement step that was left out
    // or done in another order would move the result.
    ske->drawAdjust = Affine2{1, 0, 0.1f, 1, -0.5f, 0};
    Skeleton whole(ske->state()->data());
    AnimationState* state = ske->state();
    state->SetAnimation(0, "Knife/attack_1", false);
    state->AddAnimation(0, "Knife/idle", true, 0);
    // Where the whole pose draws a bone, through the same placement as BoneToDrawn.
    auto drawnInWhole = [&](const std::string& name) {
        const Vector3 o = ske->transform().position();
        const Bone* b = whole.FindBone(name);
        const Vector2 w = ske->SkeletonToWorld().Apply({b->worldX, b->worldY});
        // The scale works outwards from the object's position and the adjustment comes after it:
        // with the object at x = 2, a bone at 3 goes to 2 + 1 * 1.25 = 3.25 before it is adjusted.
        const Vector2 p = ske->DrawAdjustInWorld().Apply({o.x + (w.x - o.x) * 1.25f, o.y + (w.y - o.y) * 1.25f});
        return Vector3{p.x, p.y, o.z};
    };
    Vector3 drawn;
    float flip = 1;
    for (int frame = 0; frame < 60; ++frame) {
        TickFrames(1);
        // Uses the flip as it stood when this frame's pose was taken. One made further down on
        // frame 2 therefore reaches the reference on frame 3, just as it does the figure.
        whole.ScaleX = flip;
        state->Apply(whole);
        // Another bone read after the pose was taken, the figure moved, and flipped by hand (which
        // shows from the next pose on): the followed bone is still where the whole pose draws it.
        if (frame % 3 == 1) ske->GetBoneWorldPosition("tip_Knife");
        // The move counts at once, as drawnInWhole reads the position when it is called, while the
        // flip waits for the next pose. Frames such as 7 also read another bone first, so both
        // disturbances meet.
        if (frame % 5 == 2) {
            ske->transform().SetPosition({2.0f + 0.1f * static_cast<float>(frame), -4, 0});
            flip = -flip;
            ske->skeleton()->ScaleX = flip;
        }
        ASSERT_TRUE(ske->FollowedBoneDrawn("body", drawn));
        EXPECT_EQ(drawn, drawnInWhole("body")) << "frame " << frame;
        EXPECT_EQ(drawn, ske->GetBoneDrawnPosition("body")) << "frame " << frame;
    }
    EXPECT_FALSE(ske->FollowedBoneDrawn("no_such_bone", drawn));
}

TEST_F(SkeletonAnimationTest, AKeyedAttachmentGoesBackToTheSetupOneWhenTheAnimationStops) {
    SkeletonAnimation* ske = MakeCharacter("Fighter");
    ske->state()->SetAnimation(0, "Spear/idle", true);
    TickFrames(2);
    EXPECT_EQ(ske->skeleton()->FindSlot("weapon")->attachment, "Spear");
    ske->state()->ClearTracks();
    // Clearing alone is not checked: the slot is read after the next tick, when a pose without any
    // key for it has been taken.
    TickFrames(1);
    EXPECT_EQ(ske->skeleton()->FindSlot("weapon")->attachment, "0");
}
