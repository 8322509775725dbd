/*
 * Checks the arrow panel alone, without a duel around it. MakePanel builds a hidden panel with its
 * first sequence ready, Run shows it and starts the time bar, and PlayerInput judges one side at a
 * time until the sequence is complete, a wrong side ends it or the bar fills up. LoadNewWave
 * replaces the arrows and starts again, while Hide followed by Run resumes the old ones. Results
 * are read from the panel's fields, from two static events and from the captured sounds, logs and
 * sequence events.
 */
#include "boss/wave_ui.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "boss/perfect_controller.h"
#include "boss/wave_button.h"
#include "platform/app/resources.h"
#include "platform/object/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "support/event_capture.h"
#include "support/game_audio_fixture.h"

namespace {
// A panel as the duel authors it (the arrow templates of the game, a time bar, a countdown),
// with the sound manager and the perfect badge beside it.
class ArrowPanel : public GameAudioFixture {
protected:
    void SetUp() override {
        GameAudioFixture::SetUp();
        if (const Template* sound = Resources::LoadTemplate("Managers/SoundManager")) Instantiate(*sound);
        perfect = GameObject::Create("perfectBadge")->AddComponent<PerfectController>();
    }

    // The object stays inactive until the templates, content, bar and speed are set, because the
    // panel builds its first sequence when it is activated. Speed is the share of the time bar
    // filled per second, so 0.4 fills it in 2.5 s.
    WaveUI* MakePanel(BWave wave = BWave{}, float speed = 0.4f) {
        Canvas* canvas = Canvas::Create("canvas");
        GameObject* go = GameObject::Create("waveUI", &canvas->gameObject()->transform(), false);
        go->AddComponent<RectTransform>();
        auto* content = RectTransform::Create("content", &go->transform());
        auto* bar = RectTransform::Create("timeBar", &go->transform())->gameObject()->AddComponent<Image>();
        auto* count = RectTransform::Create("timeBarText", &go->transform())->gameObject()->AddComponent<Text>();
        auto* panel = go->AddComponent<WaveUI>();
        panel->bWaveTest = wave;
        panel->leftNormalButtonTemplate = Resources::LoadTemplate("Boss/LeftArrow");
        panel->rightNormalButtonTemplate = Resources::LoadTemplate("Boss/RightArrow");
        panel->content = content;
        panel->timeBar = bar;
        panel->timeBarText = count;
        panel->Speed = speed;
        go->SetActive(true);
        return panel;
    }
    static int Side(WaveUI& p, int i) { return p.waveButtons[static_cast<size_t>(i)]->Side; }
    static void EnterAll(WaveUI& p) {
        // PlayerInput moves inputCount on, so the next side is looked up afresh each time. The
        // loop stops when the sequence ends or its arrows run out, which also keeps the index
        // within waveButtons.
        while (p.isRunning && p.inputCount < static_cast<int>(p.waveButtons.size()))
            p.PlayerInput(Side(p, p.inputCount));
    }
    std::vector<std::string> Clips() const {
        std::vector<std::string> out;
        // A sound event without a clip counts as an empty name instead of throwing.
        for (const Json& s : events.Of("sound")) out.push_back(s.value("clip", ""));
        return out;
    }
    int Count(const std::string& clip) const {
        int n = 0;
        for (const std::string& c : Clips()) n += c == clip;
        return n;
    }
    int Praise() const { return Count("wave1Good") + Count("wave2Nice") + Count("wave3Impressive"); }

    PerfectController* perfect = nullptr;
    EventCapture events;
    int completes = 0, fails = 0;
    // Only tests that judge results call this. TearDown unsubscribes in every case, so the static
    // events never keep a handler of a finished test.
    void CountResults() {
        WaveUI::OnInputComplete.Subscribe(this, [this] { ++completes; });
        WaveUI::OnInputFail.Subscribe(this, [this] { ++fails; });
    }
    void TearDown() override {
        WaveUI::OnInputComplete.Unsubscribe(this);
        WaveUI::OnInputFail.Unsubscribe(this);
        GameAudioFixture::TearDown();
    }
};

TEST_F(ArrowPanel, IsBuiltHiddenWithItsFirstSequenceReadyAndNotRunning) {
    WaveUI* p = MakePanel();
    // Hidden means scaled to zero: the object itself is active, which is why its sequence is
    // already built.
    EXPECT_EQ(p->transform().localScale().x, 0);
    EXPECT_FALSE(p->isRunning);
    EXPECT_EQ(p->timeBarText->text, "4");
    EXPECT_GE(p->waveButtons.size(), 3u);
    EXPECT_EQ(p->content->transform().childCount(), static_cast<int>(p->waveButtons.size()));
    EXPECT_TRUE(events.Of("arrows").empty());  // nothing is shown yet
}

TEST_F(ArrowPanel, DefaultSettingsBuildThreeOrFourArrowsNeverFive) {
    WaveUI* p = MakePanel();
    std::set<size_t> counts;
    std::set<int> sides;
    for (int i = 0; i < 300; ++i) {
        // All 300 rebuilds happen within one frame, so the replaced arrows are still children of
        // content until the tick below.
        p->LoadData(p->mWave);
        counts.insert(p->waveButtons.size());
        for (const auto& b : p->waveButtons) sides.insert(b->Side);
    }
    EXPECT_EQ(counts, (std::set<size_t>{3, 4}));
    EXPECT_EQ(sides, (std::set<int>{-1, 1}));
    TickFrames(1);  // the replaced arrows are gone at the end of the frame
    EXPECT_EQ(p->content->transform().childCount(), static_cast<int>(p->waveButtons.size()));
}

TEST_F(ArrowPanel, ShownSequencesAreLoggedWithTheirSides) {
    WaveUI* p = MakePanel();
    p->Run();
    p->LoadNewWave();
    auto shown = events.Of("arrows");
    // Run logs the first sequence and LoadNewWave the second, so index 1 matches the arrows the
    // panel now holds.
    ASSERT_EQ(shown.size(), 2u);
    ASSERT_EQ(shown[1]["sides"].size(), p->waveButtons.size());
    for (size_t i = 0; i < p->waveButtons.size(); ++i) EXPECT_EQ(shown[1]["sides"][i], p->waveButtons[i]->Side);
}

// A fill of the time bar at the last arrow, and whether it should earn the perfect badge or a
// spoken praise. No case here expects both, and some expect neither.
struct Timing {
    float fill;
    bool perfect;
    bool praise;
};
class CompletionTiming : public ArrowPanel, public ::testing::WithParamInterface<Timing> {};

TEST_P(CompletionTiming, IsJudgedByTheFillAtTheLastArrow) {
    const Timing t = GetParam();
    CountResults();
    WaveUI* p = MakePanel();
    // Starts at 3 so that both outcomes show: a perfect sequence makes it 4, any other sets it to
    // 0.
    perfect->number = 3;
    p->Run();
    // Set after Run and with no frame ticked before the arrows are entered, so the judgement sees
    // exactly this fill.
    p->timeBar->fillAmount = t.fill;
    EnterAll(*p);
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(p->isRunning);
    auto logs = events.Logs("info");
    const bool logged = std::find(logs.begin(), logs.end(), "Perfect") != logs.end();
    EXPECT_EQ(logged, t.perfect);
    EXPECT_EQ(perfect->number, t.perfect ? 4 : 0);  // a perfect one extends the run, any other ends it
    EXPECT_EQ(Praise(), t.praise ? 1 : 0);
    // Every arrow but the last says it was right; the last one is left to the praise.
    EXPECT_EQ(Count("waveTapCorrect"), static_cast<int>(p->waveButtons.size()) - 1);
    auto seq = events.Of("sequence");
    ASSERT_EQ(seq.size(), 1u);
    EXPECT_EQ(seq[0]["result"], "complete");
}

// The values sit close to the limits: 0.749 still earns praise, 0.75 earns nothing and 0.76 is
// perfect. At 0.86 the sequence is complete but too late for either.
INSTANTIATE_TEST_SUITE_P(Fills, CompletionTiming,
                         ::testing::Values(Timing{0.8f, true, false}, Timing{0.76f, true, false},
                                           Timing{0.86f, false, false}, Timing{0.5f, false, true},
                                           Timing{0.749f, false, true}, Timing{0.75f, false, false}));

TEST_F(ArrowPanel, AWrongFirstArrowFailsAtOnceWithTheFailSoundAndLeavesTheOthersAlone) {
    CountResults();
    WaveUI* p = MakePanel();
    p->Run();
    // The negated side is the wrong one, and a single wrong arrow ends the sequence.
    p->PlayerInput(-Side(*p, 0));
    EXPECT_EQ(fails, 1);
    EXPECT_FALSE(p->isRunning);
    EXPECT_EQ(Count("waveTapFail"), 1);
    EXPECT_EQ(p->waveButtons[0]->Type, WaveButtonType::Fail);
    EXPECT_EQ(p->waveButtons[0]->mImage->sprite, p->waveButtons[0]->failSprite);
    for (size_t i = 1; i < p->waveButtons.size(); ++i) {
        EXPECT_EQ(p->waveButtons[i]->Type, WaveButtonType::None);
        EXPECT_EQ(p->waveButtons[i]->mImage->sprite, p->waveButtons[i]->normalSprite);
    }
    p->PlayerInput(Side(*p, 1));  // judged no more
    // The wrong input itself was counted, so 1 is expected; the later tap must not raise it to 2.
    EXPECT_EQ(p->inputCount, 1);
    EXPECT_EQ(fails + completes, 1);
    EXPECT_EQ(events.Of("sequence")[0]["result"], "fail");
}

TEST_F(ArrowPanel, AFullTimeBarFailsSilentlyEvenWithArrowsEnteredAndLaterTapsAreIgnored) {
    CountResults();
    WaveUI* p = MakePanel(BWave{}, 0.4f);
    p->Run();
    p->PlayerInput(Side(*p, 0));
    // Counted after the first correct tap, so its own sound is not mistaken for one made by the
    // timeout.
    const int soundsBefore = static_cast<int>(Clips().size());
    int frames = 0;
    // The limit of five seconds, twice the expected time, keeps a bar that never fills from
    // hanging the test.
    while (p->isRunning && frames < 60 * 5) {
        TickFrames(1);
        ++frames;
    }
    EXPECT_FALSE(p->isRunning);
    EXPECT_EQ(fails, 1);
    EXPECT_GT(p->timeBar->fillAmount, 0.99f);
    // 0.4 a second: the bar is full after about 2.5 s of game time.
    EXPECT_NEAR(frames / 60.f, 2.5f, 0.05f);
    EXPECT_EQ(static_cast<int>(Clips().size()), soundsBefore);
    EXPECT_EQ(p->waveButtons[1]->Type, WaveButtonType::None);
    // A timeout raises the same event as a wrong arrow; only the logged result tells them apart.
    EXPECT_EQ(events.Of("sequence").back()["result"], "timeout");
    p->PlayerInput(Side(*p, 1));
    EXPECT_EQ(p->inputCount, 1);
    EXPECT_EQ(fails + completes, 1);
}

TEST_F(ArrowPanel, RunAfterHideShowsTheSameSequenceWithItsMarksAndLoadNewWaveStartsAfresh) {
    WaveUI* p = MakePanel();
    p->Run();
    p->PlayerInput(Side(*p, 0));
    // Held as a Ref so that it can show both that the arrow survives Hide and Run and that it is
    // destroyed after LoadNewWave.
    Ref<WaveButton> first = p->waveButtons[0];
    p->Hide();
    EXPECT_EQ(p->transform().localScale().x, 0);
    EXPECT_FALSE(p->isRunning);
    p->PlayerInput(Side(*p, 1));  // hidden: not judged
    p->Run();
    EXPECT_TRUE(p->isRunning);
    EXPECT_EQ(p->inputCount, 1);
    EXPECT_EQ(p->waveButtons[0].get(), first);
    EXPECT_EQ(first->Type, WaveButtonType::Correct);
    p->LoadNewWave();
    EXPECT_TRUE(p->isRunning);
    EXPECT_EQ(p->inputCount, 0);
    EXPECT_EQ(p->timeBar->fillAmount, 0);
    for (const auto& b : p->waveButtons) EXPECT_EQ(b->Type, WaveButtonType::None);
    // Replaced arrows are destroyed at the end of the frame, so the Ref empties only after this
    // tick.
    TickFrames(1);
    EXPECT_FALSE(first);  // the old arrows went
}

TEST_F(ArrowPanel, TheCountdownDropsAtEveryWholeSecondOfTheGameClock) {
    // At 0.1 a second the bar needs 10 s, so no timeout cuts the countdown short.
    WaveUI* p = MakePanel(BWave{}, 0.1f);
    TickFrames(30);  // half a second in: the next drop is due at 1 s
    p->Run();
    std::vector<int> shown;
    for (int i = 0; i < 60 * 3; ++i) {
        TickFrames(1);
        if (shown.empty() || shown.back() != p->time) shown.push_back(p->time);
    }
    // The clock runs from 0.5 s to 3.5 s and passes the whole seconds 1, 2 and 3, which makes
    // three drops from 4. Counting from Run instead would move each drop by half a second.
    EXPECT_EQ(shown, (std::vector<int>{4, 3, 2, 1}));
    auto logs = events.Logs("info");
    EXPECT_NE(std::find(logs.begin(), logs.end(), "Time for time bar hit = 3"), logs.end());
}

TEST_F(ArrowPanel, ASequenceOfNoArrowsTakesNoTapsAndEndsByTimeout) {
    CountResults();
    WaveUI* p = MakePanel(BWave{0, 0}, 1.f);
    EXPECT_TRUE(p->waveButtons.empty());
    p->Run();
    p->PlayerInput(-1);
    // With no arrows to match, a tap neither completes nor fails the sequence.
    EXPECT_TRUE(p->isRunning);
    // At speed 1 the bar is full after 60 frames; ten more leave room for rounding.
    TickFrames(70);
    EXPECT_EQ(fails, 1);
    EXPECT_EQ(completes, 0);
}

TEST_F(ArrowPanel, AnArrowDestroyedFromOutsideIsReportedAndSkippedWhenTheNextSequenceIsBuilt) {
    WaveUI* p = MakePanel();
    Destroy(p->waveButtons[0]->gameObject());
    // Lets the destruction take effect, so that LoadNewWave meets a dead reference in its list. It
    // must report it once and still build a full sequence.
    TickFrames(1);
    p->LoadNewWave();
    auto errors = events.Logs("error");
    EXPECT_EQ(std::count(errors.begin(), errors.end(), "btn Null"), 1);
    EXPECT_GE(p->waveButtons.size(), 3u);
}
}  // namespace
