#include "platform/services/screen_capture.h"

#include <fstream>
#include <utility>

namespace {
struct Hooks {
    ScreenCapture::Hook bytes;
    ScreenCapture::FileHook file;
};
Hooks& H() {
    static Hooks h;
    return h;
}
}  // namespace

void ScreenCapture::SetHook(Hook hook) { H().bytes = std::move(hook); }
void ScreenCapture::SetFileHook(FileHook hook) { H().file = std::move(hook); }
bool ScreenCapture::isAvailable() { return H().bytes || H().file; }

std::vector<unsigned char> ScreenCapture::CapturePng() {
    return H().bytes ? H().bytes() : std::vector<unsigned char>{};
}

std::string ScreenCapture::SaveTo(const std::string& file) {
    if (H().file) return H().file(file);
    if (!H().bytes) return "no screen capture in this back end";
    auto png = H().bytes();
    if (png.empty()) return "the screen could not be captured";
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (!out) return "cannot write " + file;
    out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    out.flush();
    return out ? "" : "cannot write " + file;
}
