#include "platform/audio/audio_clip.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/app/resources.h"

namespace {
// Clips made when first read (as in headless runs) switched on for one test, off again after.
class ClipsOnDemand : public ::testing::Test {
protected:
    void SetUp() override { AudioClip::ClearCache(); }
    void TearDown() override {
        AudioClip::RenderOnDemand(false);
        AudioClip::ClearCache();
    }
};
}  // namespace

// Every authored recipe kind: a sound, a looping tune, a jingle that ends on its last tail, a
// spoken line shaped from its recording.
TEST_F(ClipsOnDemand, AClipMadeWhenReadHasTheLengthAndSamplesOfOneMadeAtLoad) {
    for (const char* path :
         {"Sounds/clickSound", "Music/fightEnemiesBackgroundClip", "Sounds/winGame", "Sounds/readyGoClip"}) {
        SCOPED_TRACE(path);
        AudioClip::ClearCache();
        AudioClip::RenderOnDemand(false);
        AudioClipPtr now = AudioClip::Load(path);
        AudioClip::ClearCache();
        AudioClip::RenderOnDemand(true);
        AudioClipPtr later = AudioClip::Load(path);
        ASSERT_TRUE(now && later);
        EXPECT_EQ(later->samples(), now->samples());
        EXPECT_EQ(later->length(), now->length());
        EXPECT_EQ(later->name(), now->name());
        EXPECT_TRUE(later->data() == now->data());
        EXPECT_EQ(later, AudioClip::Load(path));  // still loaded once, then shared
    }
}

TEST_F(ClipsOnDemand, AMissingVoiceRecordingIsStillFoundAtLoad) {
    const std::string saved = Resources::Root();
    const std::filesystem::path root = std::filesystem::temp_directory_path() / "sidestrike_voice_on_demand";
    std::filesystem::create_directories(root / "Sounds");
    std::ofstream(root / "Sounds" / "line.json") << R"({"voice": "Voices/nobody"})";
    Resources::SetRoot(root.string());
    AudioClip::RenderOnDemand(true);
    EXPECT_EQ(AudioClip::Load("Sounds/line"), nullptr);  // its recording is not there
    Resources::SetRoot(saved);
    std::filesystem::remove_all(root);
}

// Only the stored bytes are kept until the clip is made, but they are decoded once at load.
TEST_F(ClipsOnDemand, ABrokenVoiceRecordingIsStillFoundAtLoad) {
    const std::string saved = Resources::Root();
    const std::filesystem::path root = std::filesystem::temp_directory_path() / "sidestrike_broken_voice";
    std::filesystem::create_directories(root / "Sounds");
    std::filesystem::create_directories(root / "Voices");
    std::ofstream(root / "Sounds" / "line.json") << R"({"voice": "Voices/short"})";
    // 1,000 samples announced at 22,050 a second, then the codes of only eight.
    std::ofstream(root / "Voices" / "short.ima", std::ios::binary)
        << std::string("SSVA\x22\x56\0\0\xe8\x03\0\0\x11\x22\x33\x44", 16);
    Resources::SetRoot(root.string());
    AudioClip::RenderOnDemand(true);
    EXPECT_EQ(AudioClip::Load("Sounds/line"), nullptr);
    Resources::SetRoot(saved);
    std::filesystem::remove_all(root);
}

TEST_F(ClipsOnDemand, ARecipeFaultIsStillFoundAtLoad) {
    const std::string saved = Resources::Root();
    const std::filesystem::path root = std::filesystem::temp_directory_path() / "sidestrike_clips_on_demand";
    std::filesystem::create_directories(root / "Music");
    std::ofstream(root / "Music" / "broken.json")
        << R"({"bpm": 120, "loop": true, "instruments": {}, "tracks": [{"instrument": "lead", "bars": ["C4 - - -"]}]})";
    Resources::SetRoot(root.string());
    AudioClip::RenderOnDemand(true);
    EXPECT_EQ(AudioClip::Load("Music/broken"), nullptr);  // the track's instrument does not exist
    Resources::SetRoot(saved);
    std::filesystem::remove_all(root);
}

// A back end may make clips on a worker while the game plays one: whichever thread reads first
// makes the samples, once, and every reader sees the same finished samples.
TEST(ClipOnDemand, ReadersOnSeveralThreadsMakeTheSamplesOnce) {
    std::atomic<int> made{0};
    const auto clip = std::make_shared<const AudioClip>("counted", 50000, [&made] {
        ++made;
        return std::vector<float>(50000, 0.25f);
    });
    EXPECT_FALSE(clip->made());
    std::vector<std::thread> readers;
    std::atomic<int> right{0};
    for (int i = 0; i < 4; ++i)
        readers.emplace_back([&] {
            const auto& d = clip->data();
            if (d.size() == 50000 && d.front() == 0.25f && d.back() == 0.25f) ++right;
        });
    for (auto& t : readers) t.join();
    EXPECT_EQ(made.load(), 1);
    EXPECT_EQ(right.load(), 4);
    EXPECT_TRUE(clip->made());
}
