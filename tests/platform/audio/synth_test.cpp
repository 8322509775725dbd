/*
 * Renders recipes into samples and measures the result: the peak in a time window for loudness,
 * upward zero crossings for pitch and the sample count for length. Small layers and tunes built in
 * the tests pin down envelopes, slides, filters, noise, note names and step timing with known
 * numbers. The recipe files under Sounds and Music are also loaded through AudioClip and held to
 * general limits, with AuthoredSeconds giving the length each should have. Tests that load clips
 * clear the shared cache when they finish.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>

#include "platform/app/resources.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/sequencer.h"
#include "platform/audio/synth.h"
#include "platform/base/json.h"

namespace {
// The end is limited to the clip's length, so the default takes in everything from `from` on. A
// window with no samples gives 0, which would pass a test for silence.
float Peak(const std::vector<float>& s, size_t from = 0, size_t to = SIZE_MAX) {
    float p = 0;
    for (size_t i = from; i < std::min(to, s.size()); ++i) p = std::max(p, std::fabs(s[i]));
    return p;
}
// Upward zero crossings per second inside [from, to) samples: the pitch of a plain tone.
double CrossingRate(const std::vector<float>& s, size_t from, size_t to) {
    int n = 0;
    for (size_t i = from + 1; i < to; ++i)
        if (s[i - 1] < 0 && s[i] >= 0) ++n;
    // A window of 0.05 s resolves only 20 Hz: 10 crossings in 2205 samples read as 200 Hz, and one
    // more as 220 Hz. Checks on such short windows therefore need tolerances of this size.
    return n * double(Synth::SampleRate) / double(to - from);
}
// Rounds to the nearest sample instead of cutting off, so a product that floating point leaves a
// hair under a whole number still lands on it: 0.7 s is 30870 samples.
size_t At(double seconds) { return static_cast<size_t>(std::lround(seconds * Synth::SampleRate)); }

// The length a recipe file asks for, read straight from its JSON: the latest layer end, or the
// tune's steps (plus the last tail for a jingle).
// A spoken line lasts its recording (sample count and rate from the clip's header) at its pitch,
// after its lead-in, plus its echo's repeats.
double AuthoredSeconds(const Json& j) {
    // A tune's length comes from the sequencer's own calculation, so here only the rendering is
    // held against it. The jingle test below checks that calculation with plain numbers.
    if (j.contains("tracks")) return Sequencer::TuneSeconds(j.get<MusicRecipe>());
    double end = 0;
    for (const auto& l : j.value("layers", Json::array())) {
        // These defaults stand in for fields a recipe leaves out and must match those used for
        // rendering. A layer that gives none of them ends at 0 + 0.2 + 0.08 = 0.28 s.
        double release = l.contains("envelope") ? l["envelope"].value("release", 0.08) : 0.08;
        end = std::max(end, l.value("delay", 0.0) + l.value("duration", 0.2) + release);
    }
    if (j.contains("voice")) {
        std::ifstream in(Resources::Root() + "/" + j["voice"].get<std::string>() + ".ima", std::ios::binary);
        unsigned char header[12] = {};
        in.read(reinterpret_cast<char*>(header), 12);
        auto u32 = [&](int at) {
            // Joins four bytes with the lowest first: 0x11, 0x2B, 0, 0 make 0x2B11, which is
            // 11025. The sample rate is at byte 4 and the sample count at byte 8.
            return double(header[at] | header[at + 1] << 8 | header[at + 2] << 16 | header[at + 3] << 24);
        };
        const Json echo = j.value("echo", Json::object());
        // Pitch works like tape speed and so divides the length: 11025 samples at rate 11025 and
        // pitch 1.25 last 0.8 s. Three echo repeats at the default 0.12 s add 0.36 s, making 1.16
        // s.
        end = std::max(end, j.value("delay", 0.0) + u32(8) / (u32(4) * j.value("pitch", 1.0)) +
                                echo.value("repeats", 0) * echo.value("delay", 0.12));
    }
    return end;
}

std::vector<std::string> RecipePaths() {
    std::vector<std::string> out;
    for (const char* folder : {"Sounds", "Music"})
        for (const auto& p : Resources::ListFolder(folder)) out.push_back(p);
    return out;
}
}  // namespace

TEST(Synth, EveryAuthoredRecipeRendersAnAudibleBoundedClipOfItsAuthoredLength) {
    auto paths = RecipePaths();
    // Without a minimum, an empty or wrong resource folder would let the loop below pass with
    // nothing tested.
    ASSERT_GE(paths.size(), 40u);
    for (const auto& path : paths) {
        SCOPED_TRACE(path);
        auto json = Resources::LoadJson(path);
        ASSERT_TRUE(json);
        // An empty cache makes sure the recipe is rendered here and not handed over from an
        // earlier load.
        AudioClip::ClearCache();
        AudioClipPtr clip = AudioClip::Load(path);
        ASSERT_TRUE(clip);
        EXPECT_EQ(clip->name(), path.substr(path.find('/') + 1));
        // Two samples of slack allow for rounding when seconds are turned into whole samples.
        EXPECT_NEAR(clip->length(), AuthoredSeconds(*json), 2.0 / Synth::SampleRate);
        const auto& s = clip->data();
        ASSERT_FALSE(s.empty());
        bool finite = std::all_of(s.begin(), s.end(), [](float v) { return std::isfinite(v) && std::fabs(v) <= 1.0f; });
        EXPECT_TRUE(finite);
        double energy = 0;
        for (float v : s) energy += double(v) * v;
        // The root mean square is taken over the whole clip, so one loud click in a silent clip
        // can't pass for audible sound; the peak is checked separately.
        EXPECT_GT(std::sqrt(energy / s.size()), 0.005) << "too quiet to hear";
        EXPECT_GT(Peak(s), 0.05f);
    }
    AudioClip::ClearCache();
}

TEST(Synth, TheCuesTheSoundManagerNeedsAllExist) {
    const char* cues[] = {"clickSound",
                          "winGame",
                          "loseGame",
                          "readyGoClip",
                          "readyGoClip1",
                          "mainsploosh",
                          "boss01Appear",
                          "boss02Appear",
                          "boss2Hahah",
                          "waveTapCorrect",
                          "waveTapFail",
                          "waveQuickly",
                          "wave1Good",
                          "wave2Nice",
                          "wave3Impressive",
                          "Wind",
                          "boss01AttackSpecialClip",
                          "boss02AttackSpecialClip",
                          "enemyDeadClips1",
                          "playerDeadClips1",
                          "coinsPickup1",
                          "bossDeadClips1",
                          "boss01AttackClips1",
                          "boss02AttackClips1"};
    // Only the presence of the files is checked here, by exact name; the test above renders what
    // the folders hold.
    for (const char* cue : cues)
        EXPECT_TRUE(std::filesystem::exists(Resources::Root() + "/Sounds/" + cue + ".json")) << cue;
    for (const char* music : {"mainMenuBackgroundClip", "fightEnemiesBackgroundClip", "bossFightBackgroundClip"})
        EXPECT_TRUE(std::filesystem::exists(Resources::Root() + "/Music/" + std::string(music) + ".json")) << music;
}

TEST(Synth, EnvelopeRisesDecaysHoldsAndReleasesToSilence) {
    SynthLayer l;
    l.wave = Waveform::Square;  // full-scale square: the envelope is the only thing shaping the level
    l.frequency = 500;
    l.duration = 0.5f;
    l.volume = 1;
    // In order: attack 0.1 s, decay 0.1 s, sustain level 0.5, release 0.2 s. The release follows
    // the 0.5 s duration, so the sound lasts 0.7 s in all.
    l.envelope = {0.1f, 0.1f, 0.5f, 0.2f};
    SoundRecipe r{"shape", 1, {l}};
    auto s = Synth::Render(r);
    ASSERT_EQ(s.size(), At(0.7));
    // Table of (window start, window end, expected peak level).
    struct Window {
        double from, to, level;
    } windows[] = {{0.0, 0.01, 0.1}, {0.095, 0.1, 1.0}, {0.25, 0.45, 0.5}, {0.59, 0.61, 0.25}, {0.69, 0.7, 0.0}};
    for (const auto& w : windows) {
        SCOPED_TRACE(w.from);
        EXPECT_NEAR(Peak(s, At(w.from), At(w.to)), w.level, 0.08);
    }
    EXPECT_FLOAT_EQ(Synth::EnvelopeAt(l.envelope, l.duration, 0.05f), 0.5f);
    // At 0.15 s the decay is half done, midway between the full level 1 and the sustain level 0.5,
    // which is 0.75.
    EXPECT_FLOAT_EQ(Synth::EnvelopeAt(l.envelope, l.duration, 0.15f), 0.75f);
    EXPECT_NEAR(Synth::EnvelopeAt(l.envelope, l.duration, 0.7f), 0.0f, 1e-6f);
}

TEST(Synth, PitchSlidesFromStartToEndFrequency) {
    for (SlideCurve curve : {SlideCurve::Linear, SlideCurve::Exponential}) {
        SynthLayer l;
        l.frequency = 200;
        l.frequencyEnd = 800;
        l.slide = curve;
        l.duration = 1;
        l.volume = 0.8f;
        // A flat envelope keeps the tone steady for the whole slide, and the short release comes
        // after the last measured window.
        l.envelope = {0, 0, 1, 0.01f};
        auto s = Synth::Render(SoundRecipe{"slide", 1, {l}});
        EXPECT_NEAR(CrossingRate(s, 0, At(0.05)), 200, 25);
        EXPECT_NEAR(CrossingRate(s, At(0.95), At(1.0)), 800, 40);
        // The linear slide passes (200 + 800) / 2 = 500 Hz halfway, the exponential one the square
        // root of 200 * 800, which is 400 Hz.
        double mid = curve == SlideCurve::Linear ? 500 : 400;  // halfway: arithmetic or geometric mean
        EXPECT_NEAR(CrossingRate(s, At(0.475), At(0.525)), mid, 40);
        EXPECT_NEAR(Synth::FrequencyAt(l, 0.5f), mid, 0.5);
    }
}

TEST(Synth, LowPassDampsHighFrequenciesAndHighPassDampsLowOnes) {
    auto level = [](float freq, FilterType type) {
        SynthLayer l;
        l.frequency = freq;
        l.duration = 0.3f;
        l.volume = 1;
        l.envelope = {0, 0, 1, 0};
        l.filter.type = type;
        l.filter.cutoff = 1000;
        l.filter.resonance = 0;
        auto s = Synth::Render(SoundRecipe{"f", 1, {l}});
        // The first 0.1 s is left out so that the filter's settling at the start doesn't count
        // towards the level.
        return Peak(s, At(0.1), At(0.3));
    };
    EXPECT_GT(level(100, FilterType::LowPass), 0.9f);
    EXPECT_LT(level(8000, FilterType::LowPass), 0.05f);
    EXPECT_GT(level(8000, FilterType::HighPass), 0.9f);
    EXPECT_LT(level(100, FilterType::HighPass), 0.05f);
    EXPECT_GT(level(1000, FilterType::BandPass), 0.3f);
    EXPECT_LT(level(100, FilterType::BandPass), 0.15f);
}

TEST(Synth, NoiseIsTheSameForTheSameSeedAndDiffersAcrossSeeds) {
    SynthLayer l;
    l.wave = Waveform::Noise;
    l.duration = 0.05f;
    auto a = Synth::Render(SoundRecipe{"n", 1, {l}});
    auto b = Synth::Render(SoundRecipe{"n", 1, {l}});
    l.seed = 7;
    auto c = Synth::Render(SoundRecipe{"n", 1, {l}});
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
}

TEST(Synth, NoteNamesGiveEqualTemperedFrequencies) {
    struct Case {
        const char* name;
        float hz;
    } cases[] = {{"A4", 440},      {"A3", 220}, {"C4", 261.63f}, {"C#4", 277.18f}, {"Db4", 277.18f}, {"Bb1", 58.27f},
                 {"E6", 1318.51f}, {"H4", 0},   {"A", 0},        {"x", 0},         {"C#", 0},        {"A44", 0}};
    for (const auto& c : cases) EXPECT_NEAR(Synth::NoteFrequency(c.name), c.hz, 0.05f) << c.name;
}

TEST(Sequencer, NotesHoldsAndRestsBecomeTimedNotes) {
    std::vector<Sequencer::Note> notes;
    int steps = 0;
    std::string error;
    ASSERT_TRUE(Sequencer::ParseSteps({"C4 - - . x", "E4 -"}, notes, steps, error));
    // Steps are counted on across bars: five in the first and two in the second. E4 therefore
    // starts at step 5, though it opens its own bar.
    EXPECT_EQ(steps, 7);
    ASSERT_EQ(notes.size(), 3u);
    EXPECT_EQ(notes[0].step, 0);
    // The note's own step and the two dashes after it make three; the dot at step 3 is a rest and
    // yields no note.
    EXPECT_EQ(notes[0].steps, 3);
    EXPECT_EQ(notes[1].step, 4);
    EXPECT_EQ(notes[1].frequency, 0);  // "x" strikes at the instrument's own pitch
    EXPECT_EQ(notes[2].step, 5);
    EXPECT_EQ(notes[2].steps, 2);
    EXPECT_FALSE(Sequencer::ParseSteps({"C4 Q9"}, notes, steps, error));
    EXPECT_NE(error.find("Q9"), std::string::npos);
}

TEST(Sequencer, ALoopLastsItsStepsAndShortTracksRepeatToFillIt) {
    MusicRecipe r;
    r.bpm = 120;
    r.stepsPerBeat = 2;  // a step is 0.25 s
    SynthLayer tone;
    tone.envelope = {0.001f, 0, 1, 0.05f};
    tone.volume = 0.5f;
    r.instruments["tone"] = tone;
    r.tracks = {{"tone", {"A4 . . . . . . ."}, 1}, {"tone", {". . A5 ."}, 1}};
    auto s = Sequencer::Render(r);
    // Eight steps of 0.25 s make 2 s exactly. A loop gets no room for a last tail, which would
    // leave a gap each time it came round.
    ASSERT_EQ(s.size(), At(2.0));
    // The short line plays at step 2 and again at step 6.
    EXPECT_GT(Peak(s, At(0.5), At(0.7)), 0.3f);
    EXPECT_GT(Peak(s, At(1.5), At(1.7)), 0.3f);
    // The first A5 has stopped and released by now and the next starts at 1.5 s, so this stretch
    // must be silent.
    EXPECT_LT(Peak(s, At(1.0), At(1.45)), 0.01f);
    EXPECT_NEAR(CrossingRate(s, At(1.52), At(1.68)), 880, 30);

    r.tracks.push_back({"missing", {"x"}, 1});
    EXPECT_THROW(Sequencer::Render(r), std::invalid_argument);
}

TEST(Sequencer, AJingleEndsAfterItsLastTail) {
    MusicRecipe r;
    r.loop = false;
    r.bpm = 60;
    r.stepsPerBeat = 1;
    r.gate = 1;
    SynthLayer tone;
    tone.envelope = {0.001f, 0, 1, 0.5f};
    r.instruments["tone"] = tone;
    r.tracks = {{"tone", {"C5 -"}, 1}};
    // With a gate of 1 the note fills both its steps of 1 s each, and its release of 0.5 s is
    // added after them.
    EXPECT_NEAR(Sequencer::TuneSeconds(r), 2.5, 1e-3);
    EXPECT_EQ(Sequencer::Render(r).size(), At(2.5));
}

TEST(AudioClips, AMissingRecipeLoadsAsNoClip) {
    EXPECT_EQ(AudioClip::Load("Sounds/noSuchSound"), nullptr);
    auto a = AudioClip::Load("Sounds/clickSound");
    EXPECT_EQ(a, AudioClip::Load("Sounds/clickSound"));  // rendered once, then shared
    AudioClip::ClearCache();
}
