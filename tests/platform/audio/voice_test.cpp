/*
 * Follows a spoken line from its stored form to a playable clip. Decode turns the bytes into a
 * Recording of rate and samples, and Shape applies a VoiceRecipe's pitch, echo and grit, giving
 * samples at Synth::SampleRate. Computed sine tones stand in for speech where exact figures are
 * needed. The last two tests take the real files in the Voice folder and the cues whose recipes
 * use a voice.
 */
#include "platform/audio/voice.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "platform/app/resources.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/synth.h"

namespace {
constexpr double Pi = 3.14159265358979323846;

std::vector<float> Sine(float hz, float level, int rate, int count) {
    std::vector<float> s;
    for (int i = 0; i < count; ++i) s.push_back(level * static_cast<float>(std::sin(2 * Pi * hz * i / rate)));
    return s;
}
float Peak(const std::vector<float>& s, size_t from = 0, size_t to = SIZE_MAX) {
    float p = 0;
    for (size_t i = from; i < std::min(to, s.size()); ++i) p = std::max(p, std::fabs(s[i]));
    return p;
}
double Rms(const std::vector<float>& s) {
    double e = 0;
    for (float v : s) e += double(v) * v;
    // An empty clip counts as silent, which avoids dividing by zero.
    return s.empty() ? 0 : std::sqrt(e / s.size());
}
}  // namespace

TEST(Voice, StoredClipsDecodeCloseToWhatWasEncoded) {
    const std::vector<float> tone = Sine(220, 0.6f, 11025, 5513);
    const std::vector<uint8_t> bytes = Voice::Encode(tone, 11025);
    // The 5513 samples are an odd number, so the last one takes a byte to itself: 12 + 2757 = 2769
    // bytes. Decoding must still give back 5513 samples and not the spare half byte as one more.
    EXPECT_EQ(bytes.size(), 12 + (tone.size() + 1) / 2) << "four bits a sample after the header";
    Voice::Recording back;
    std::string error;
    ASSERT_TRUE(Voice::Decode(bytes, back, error)) << error;
    EXPECT_EQ(back.rate, 11025);
    ASSERT_EQ(back.samples.size(), tone.size());
    double err = 0;
    // The first few samples are where the step size is still adapting.
    for (size_t i = 200; i < tone.size(); ++i) err = std::max(err, double(std::fabs(back.samples[i] - tone[i])));
    EXPECT_LT(err, 0.05);
}

TEST(Voice, BrokenClipsAreRejectedWithAReason) {
    const std::vector<uint8_t> good = Voice::Encode(Sine(300, 0.5f, 8000, 100), 8000);
    std::vector<uint8_t> noMagic = good;
    noMagic[0] = 'X';
    // The 100 samples need 12 + 50 = 62 bytes. Dropping 10 leaves the header whole but only 40
    // bytes of sound, fewer than its count calls for.
    std::vector<uint8_t> cut(good.begin(), good.end() - 10);
    std::vector<uint8_t> badRate = good;
    // Bytes 4 to 7 hold the sample rate; a rate of 0 would give the line no usable length.
    badRate[4] = badRate[5] = badRate[6] = badRate[7] = 0;
    const std::pair<const char*, std::vector<uint8_t>> cases[] = {
        {"empty", {}}, {"no header", noMagic}, {"cut short", cut}, {"rate 0", badRate}};
    for (const auto& [what, bytes] : cases) {
        SCOPED_TRACE(what);
        Voice::Recording r;
        std::string error;
        EXPECT_FALSE(Voice::Decode(bytes, r, error));
        EXPECT_FALSE(error.empty());
    }
}

TEST(Voice, PitchChangesLengthAndFrequencyTogetherLikeATape) {
    Voice::Recording voice{11025, Sine(200, 0.5f, 11025, 11025)};
    for (float pitch : {0.5f, 1.0f, 1.25f}) {
        SCOPED_TRACE(pitch);
        VoiceRecipe r;
        r.pitch = pitch;
        std::vector<float> out = Voice::Shape(r, voice);
        // One second of voice becomes 88200 samples at pitch 0.5 and 35280 at 1.25, while the 200
        // Hz tone moves to 100 and 250 Hz.
        EXPECT_NEAR(out.size(), Synth::SampleRate / pitch, 2);
        // The length worked out in advance has to equal the shaped one exactly, without the two
        // samples of slack allowed above.
        EXPECT_EQ(out.size(), Voice::ShapedLength(r, voice));
        int crossings = 0;
        for (size_t i = 1; i < out.size(); ++i)
            if (out[i - 1] < 0 && out[i] >= 0) ++crossings;
        EXPECT_NEAR(crossings * double(Synth::SampleRate) / out.size(), 200 * pitch, 200 * pitch * 0.02);
    }
}

TEST(Voice, EchoRepeatsTheLineAtItsDelayEachQuieterByTheFeedback) {
    // A short burst, so each repeat stands alone.
    Voice::Recording voice{Synth::SampleRate, Sine(500, 0.8f, Synth::SampleRate, 441)};
    VoiceRecipe r;
    // The values are a delay of 0.1 s, a feedback of 0.5 and 3 repeats. The burst lasts only 441
    // samples, a tenth of the 4410 between repeats, so no two overlap.
    r.echo = {0.1f, 0.5f, 3};
    std::vector<float> out = Voice::Shape(r, voice);
    EXPECT_EQ(out.size(), 441u + 3 * 4410u);
    const size_t gap = 4410;
    float level = Peak(out, 0, 441);
    EXPECT_NEAR(level, 0.8f, 0.01f);
    for (int k = 1; k <= 3; ++k) {
        SCOPED_TRACE(k);
        EXPECT_LT(Peak(out, 441 + (k - 1) * gap, k * gap), 1e-6f) << "silence between repeats";
        // Each repeat halves the one before it: about 0.4, 0.2 and 0.1 after the first 0.8.
        EXPECT_NEAR(Peak(out, k * gap, k * gap + 441), 0.8f * std::pow(0.5f, float(k)), 0.01f);
    }
}

TEST(Voice, GritDrivesAQuietLineLouderWithoutLeavingFullScale) {
    // Two tones that never line up, so the clean line takes thousands of distinct levels.
    std::vector<float> line = Sine(150, 0.1f, Synth::SampleRate, 22050),
                       other = Sine(97.3f, 0.1f, Synth::SampleRate, 22050);
    for (size_t i = 0; i < line.size(); ++i) line[i] += other[i];
    Voice::Recording voice{Synth::SampleRate, line};
    VoiceRecipe clean, gritty;
    gritty.grit = 0.6f;
    std::vector<float> a = Voice::Shape(clean, voice), b = Voice::Shape(gritty, voice);
    // The clean line peaks at no more than 0.2, which leaves the drive plenty of room to raise the
    // level before it meets full scale.
    EXPECT_GT(Rms(b), 1.5 * Rms(a));
    EXPECT_LE(Peak(b), 1.0f);
    // Coarser steps: far fewer distinct levels than the clean line.
    std::vector<float> la(a), lb(b);
    std::sort(la.begin(), la.end());
    std::sort(lb.begin(), lb.end());
    // unique only removes equal neighbours, so both copies have to be sorted first; the distance
    // to its result is then the number of distinct levels.
    EXPECT_LT(std::unique(lb.begin(), lb.end()) - lb.begin(), (std::unique(la.begin(), la.end()) - la.begin()) / 4);
}

TEST(Voice, TheAnnouncersLinesAreShortAudibleAndSmall) {
    uintmax_t total = 0;
    int lines = 0;
    for (const auto& entry : std::filesystem::directory_iterator(Resources::Root() + "/Voice")) {
        if (entry.path().extension() != ".ima") continue;
        SCOPED_TRACE(entry.path().filename().string());
        ++lines;
        total += entry.file_size();
        auto bytes = Resources::LoadBytes("Voice/" + entry.path().filename().string());
        ASSERT_TRUE(bytes);
        Voice::Recording r;
        std::string error;
        ASSERT_TRUE(Voice::Decode(*bytes, r, error)) << error;
        // Dividing by the rate is possible here because Decode refuses a clip whose rate is 0.
        const double seconds = double(r.samples.size()) / r.rate;
        EXPECT_GT(seconds, 0.2);
        EXPECT_LT(seconds, 1.5);
        EXPECT_GT(Rms(r.samples), 0.05);
    }
    // Counted over the loop so that a folder without recordings fails instead of passing
    // unchecked; the size limit covers the .ima files together, not one by one.
    EXPECT_GE(lines, 6);
    EXPECT_LT(total, 40u * 1024);
}

TEST(Voice, SpokenCuesLoadAsClipsFromTheirRecipes) {
    for (const char* cue : {"readyGoClip", "readyGoClip1", "wave1Good", "wave2Nice", "wave3Impressive", "boss2Hahah"}) {
        SCOPED_TRACE(cue);
        auto json = Resources::LoadJson(std::string("Sounds/") + cue);
        ASSERT_TRUE(json);
        EXPECT_TRUE(json->contains("voice"));
        AudioClipPtr clip = AudioClip::Load(std::string("Sounds/") + cue);
        ASSERT_TRUE(clip);
        // The recipe's shaping is included in this peak, so it must neither lose the line nor push
        // it up to the limit.
        EXPECT_GT(Peak(clip->data()), 0.3f);
        EXPECT_LT(Peak(clip->data()), 0.97f) << "kept below full scale";
    }
}
