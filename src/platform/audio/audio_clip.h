#pragma once
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

// A sound ready to play: mono samples at the mixer's rate, immutable once made and shared by every
// source that plays it (the mixer keeps its own reference while a voice uses it). Samples made on
// demand are made once, by whichever thread reads them first.
class AudioClip {
public:
    AudioClip(std::string name, std::vector<float> samples, int frequency = 44100);
    // A clip of `count` samples that `render` makes the first time they are read.
    AudioClip(std::string name, size_t count, std::function<std::vector<float>()> render, int frequency = 44100);

    const std::string& name() const { return name_; }
    int frequency() const { return frequency_; }  // samples per second
    int samples() const { return static_cast<int>(count_); }
    float length() const { return frequency_ > 0 ? static_cast<float>(count_) / frequency_ : 0; }  // seconds
    const std::vector<float>& data() const;
    bool made() const { return made_.load(std::memory_order_acquire); }  // samples exist (data() is free)

    // The clip of a recipe by resource path: "Sounds/clickSound" (effects and jingles) or
    // "Music/bossFightBackgroundClip" (loops). Rendered on first use and kept for the process; a
    // missing or malformed recipe logs an error once and gives nullptr (a cue without a clip plays
    // nothing).
    static std::shared_ptr<const AudioClip> Load(const std::string& path);
    // Drops the rendered clips (tests); clips still held elsewhere stay valid.
    static void ClearCache();
    // With `later`, clips loaded from then on know their length at once but make their samples only
    // when something reads them: without an audio device (headless runs) nothing ever does, and
    // with one the mixer makes a clip when it is first played, or a back end makes them ahead of use
    // (Unmade); start-up need not synthesise every cue. Recipe faults are still found at load.
    static void RenderOnDemand(bool later);
    // The loaded clips whose samples are not made yet, for a back end that makes them ahead of use.
    static std::vector<std::shared_ptr<const AudioClip>> Unmade();

private:
    std::string name_;
    mutable std::vector<float> data_;
    size_t count_ = 0;                                    // samples, made or not
    mutable std::function<std::vector<float>()> render_;  // empty once the samples are made
    mutable std::once_flag making_;
    mutable std::atomic<bool> made_{false};
    int frequency_ = 44100;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;
