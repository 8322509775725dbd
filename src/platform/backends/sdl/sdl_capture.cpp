/*
 * Routes screenshot requests to whichever back end has registered a saver. Setting a saver
 * installs the file and byte hooks of `ScreenCapture`, and clearing it removes both, so the hooks
 * exist only while something can draw. The byte hook saves a PNG, reads it back and deletes it.
 */
#include "platform/backends/sdl/sdl_capture.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/services/screen_capture.h"

namespace {
SdlCapture::Saver current = nullptr;

// The services want bytes too (sharing): the PNG goes through a private temporary file.
std::vector<unsigned char> CaptureBytes() {
    std::error_code ec;
    // The process id keeps two running games from writing over each other's capture.
    auto file = std::filesystem::temp_directory_path(ec) / ("sidestrike-capture-" + std::to_string(getpid()) + ".png");
    // A failed save gives an empty vector; its reason is dropped here.
    if (!SdlCapture::Save(file.string()).empty()) return {};
    std::ifstream in(file, std::ios::binary);
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    in.close();
    std::filesystem::remove(file, ec);
    return bytes;
}
}  // namespace

void SdlCapture::SetSaver(Saver saver) {
    current = saver;
    if (saver) {
        ScreenCapture::SetFileHook([](const std::string& file) { return SdlCapture::Save(file); });
        ScreenCapture::SetHook(&CaptureBytes);
    } else {
        ScreenCapture::SetFileHook(nullptr);
        ScreenCapture::SetHook(nullptr);
    }
}

bool SdlCapture::Available() { return current != nullptr; }

std::string SdlCapture::Save(const std::string& file) {
    return current ? current(file) : "screenshot " + file + ": nothing is being drawn";
}
