/*
 * Holds one saver function and forwards Save to it, or returns a message when none is set.
 */
#include "platform/sdl/sdl_capture.h"

namespace {
SdlCapture::Saver current = nullptr;
}

void SdlCapture::SetSaver(Saver saver) { current = saver; }
bool SdlCapture::Available() { return current != nullptr; }
std::string SdlCapture::Save(const std::string& file) {
    return current ? current(file) : "screenshot " + file + ": nothing is being drawn";
}
