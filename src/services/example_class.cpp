/*
 * Start prepares the output folder, then each Update saves one numbered screenshot into it.
 */
#include "services/example_class.h"

#include <cstdio>
#include <filesystem>

#include "platform/base/log.h"
#include "platform/services/screen_capture.h"
#include "platform/time/time.h"

std::string ExampleClass::ShotPath(const std::string& folder, long frame) {
    char name[32];
    // Pads to four digits but never cuts: frame 12345 gives "12345 shot.png". The longest 64-bit
    // number still fits the buffer.
    std::snprintf(name, sizeof name, "%04ld shot.png", frame);
    return folder + "/" + name;
}

void ExampleClass::Start() {
    captureFramerate = frameRate;
    // With an error code the call reports a failure here instead of throwing; an existing folder
    // is no error.
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) Log::Warning("ExampleClass: cannot create \"" + folder + "\": " + ec.message());
}

void ExampleClass::Update() {
    std::string error = ScreenCapture::SaveTo(ShotPath(folder, Time::frameCount()));
    if (!error.empty() && !warned_) Log::Warning("ExampleClass: " + error);
    warned_ = warned_ || !error.empty();  // once: the same failure would repeat every frame
}
