// The real game in a window, its sound going to SDL's disk audio driver so the test can read what
// the speakers would have played.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "support/process.h"

namespace {
namespace fs = std::filesystem;
constexpr int Rate = 44100;  // stereo float frames a second, as the game opens the device

// What the device was sent: the left channel.
std::vector<float> Played(const std::string& file) {
    const std::string bytes = ReadFile(file);
    std::vector<float> left;
    for (size_t at = 0; at + 2 * sizeof(float) <= bytes.size(); at += 2 * sizeof(float)) {
        float v;
        std::memcpy(&v, bytes.data() + at, sizeof v);
        left.push_back(v);
    }
    return left;
}
// Loudness of each tenth of a second.
std::vector<double> Loudness(const std::vector<float>& s) {
    std::vector<double> out;
    const size_t window = Rate / 10;
    for (size_t at = 0; at + window <= s.size(); at += window) {
        double e = 0;
        for (size_t i = at; i < at + window; ++i) e += double(s[i]) * s[i];
        out.push_back(std::sqrt(e / window));
    }
    return out;
}
// The longest run of silent tenths after the first loud one: the shape of what was heard, whatever
// the pace of the machine that ran the game.
int LongestSilenceAfterSound(const std::vector<double>& tenths) {
    int longest = 0, run = 0;
    bool heard = false;
    for (double v : tenths) {
        heard = heard || v > 0.05;
        if (!heard) continue;
        run = v < 1e-4 ? run + 1 : 0;
        longest = std::max(longest, run);
    }
    return longest;
}

class WindowedSound : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("sidestrike_sound_" + std::to_string(getpid()));
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    // A battle from its start for `seconds`, with `prefs` as the save file's text when given.
    std::vector<float> PlayBattle(double seconds, const std::string& prefs = "") {
        const std::string prefsFile = (dir / "prefs.json").string(), audio = (dir / "audio.raw").string();
        if (!prefs.empty()) std::ofstream(prefsFile) << prefs;
        ChildProcess game(
            {SIDESTRIKE_BINARY, "--scene", "GamePlay", "--prefs", prefsFile, "--seconds", std::to_string(seconds)},
            {"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=disk", "SDL_DISKAUDIOFILE=" + audio},
            (dir / "game.log").string());
        EXPECT_EQ(game.Wait(60), 0) << ReadFile((dir / "game.log").string());
        return Played(audio);
    }
    fs::path dir;
};
}  // namespace

TEST_F(WindowedSound, TheAnnouncerAndThenTheBattleMusicReachTheDevice) {
    // Level 1 from its start: "GET READY", "FIGHT!", then music until the first-encounter hint
    // freezes the street, which makes no sound of its own.
    const std::vector<double> tenths = Loudness(PlayBattle(5));
    ASSERT_GT(tenths.size(), 40u) << "the device was drained for the whole run";
    EXPECT_GT(*std::max_element(tenths.begin(), tenths.end()), 0.1) << "the announcer";
    EXPECT_LE(LongestSilenceAfterSound(tenths), 2) << "the music fills the gaps once it starts";
    EXPECT_GT(tenths.back(), 0.01) << "and plays on to the end";
}

TEST_F(WindowedSound, WithMusicSwitchedOffOnlyTheAnnouncerIsHeard) {
    const std::vector<double> tenths = Loudness(PlayBattle(5, R"({"string": {"BG_SOUND_KEY": "{\"value\":false}"}})"));
    ASSERT_GT(tenths.size(), 40u);
    EXPECT_GT(*std::max_element(tenths.begin(), tenths.end()), 0.1) << "the announcer";
    EXPECT_GE(LongestSilenceAfterSound(tenths), 10) << "the music plays on muted";
    EXPECT_LT(tenths.back(), 1e-4);
}
