#pragma once
#include <atomic>
#include <thread>

// Makes the samples of every loaded sound in the background once the first frame is on screen, so
// start-up does not wait for the music to be synthesised and later cues play without a hitch. A
// clip played before its turn is made by the player at once (AudioClip makes each clip only once);
// clips loaded later are made when first played.
class SdlClipMaker {
public:
    SdlClipMaker() = default;
    SdlClipMaker(const SdlClipMaker&) = delete;
    SdlClipMaker& operator=(const SdlClipMaker&) = delete;
    ~SdlClipMaker() { Stop(); }

    void Start();  // once; takes the clips loaded so far
    void Stop();   // finishes the clip being made, leaves the rest to be made when played

private:
    std::thread worker_;
    std::atomic<bool> stop_{false};
};
