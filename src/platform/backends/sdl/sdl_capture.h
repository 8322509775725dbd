#pragma once
#include <string>

// Screen capture for whoever asks (sharing, frame capture): saves what the game shows now as a PNG,
// from the window or from the offscreen renderer, whichever is running. Returns "" or why it failed.
namespace SdlCapture {
using Saver = std::string (*)(const std::string& file);
void SetSaver(Saver saver);  // the running back end; nullptr when none
std::string Save(const std::string& file);
bool Available();
}  // namespace SdlCapture
