/*
 * Forwards each capture request to the game loop's current presenter, looked up anew on every
 * call, and falls back to an empty result or a fixed message when none can capture.
 */
#include "platform/services/screen_capture.h"

#include "platform/app/game_loop.h"
#include "platform/app/presenter.h"

namespace {
Presenter* Capturing() {
    Presenter* p = GameLoop::presenter();
    return p && p->CanCapture() ? p : nullptr;
}
}  // namespace

bool ScreenCapture::isAvailable() { return Capturing() != nullptr; }

std::vector<unsigned char> ScreenCapture::CapturePng() {
    Presenter* p = Capturing();
    return p ? p->PngBytes() : std::vector<unsigned char>{};
}

std::string ScreenCapture::SaveTo(const std::string& file) {
    Presenter* p = Capturing();
    return p ? p->SavePng(file) : "no screen capture in this back end";
}
