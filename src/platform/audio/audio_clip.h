#pragma once
#include <memory>
#include <string>
#include <vector>

// A sound ready to play: mono samples at the mixer's rate, immutable once made and shared by every
// source that plays it (the mixer keeps its own reference while a voice uses it).
class AudioClip {
public:
    AudioClip(std::string name, std::vector<float> samples, int frequency = 44100);

    const std::string& name() const { return name_; }
    int frequency() const { return frequency_; }  // samples per second
    int channels() const { return 1; }
    int samples() const { return static_cast<int>(data_.size()); }
    float length() const { return frequency_ > 0 ? static_cast<float>(data_.size()) / frequency_ : 0; }  // seconds
    const std::vector<float>& data() const { return data_; }

    // The clip of a recipe by resource path: "Sounds/clickSound" (effects and jingles) or
    // "Music/bossFightBackgroundClip" (loops). Rendered on first use and kept for the process; a
    // missing or malformed recipe logs an error and gives nullptr (a cue without a clip plays nothing).
    static std::shared_ptr<const AudioClip> Load(const std::string& path);
    // Every clip of a folder in name order ("Sounds").
    static std::vector<std::shared_ptr<const AudioClip>> LoadAll(const std::string& folder);
    // Drops the rendered clips (tests); clips still held elsewhere stay valid.
    static void ClearCache();

private:
    std::string name_;
    std::vector<float> data_;
    int frequency_ = 44100;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;
