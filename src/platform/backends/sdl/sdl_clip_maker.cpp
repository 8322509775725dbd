/*
 * Hands the clips still unmade to one worker thread, which makes them in turn and checks for a
 * stop between clips, so `Stop` waits for at most one.
 */
#include "platform/backends/sdl/sdl_clip_maker.h"

#include <vector>

#include "platform/audio/audio_clip.h"

void SdlClipMaker::Start() {
    if (worker_.joinable()) return;
    std::vector<AudioClipPtr> clips = AudioClip::Unmade();  // read on the game thread, which owns the cache
    if (clips.empty()) return;
    worker_ = std::thread([this, clips = std::move(clips)] {
        for (const auto& clip : clips) {
            if (stop_.load()) return;
            clip->data();
        }
    });
}

void SdlClipMaker::Stop() {
    stop_.store(true);
    if (worker_.joinable()) worker_.join();
}
