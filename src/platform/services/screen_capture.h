#pragma once
#include <functional>
#include <string>
#include <vector>

// The picture on screen as a PNG, for sharing. The windowed back end installs a hook that either
// returns the PNG bytes or saves the PNG to a file; without one (headless) nothing can be captured.
class ScreenCapture {
public:
    using Hook = std::function<std::vector<unsigned char>()>;         // empty bytes = capture failed
    using FileHook = std::function<std::string(const std::string&)>;  // saves to the file; "" or why not
    static void SetHook(Hook hook);
    static void SetFileHook(FileHook hook);
    static bool isAvailable();
    // PNG bytes (empty when nothing could be captured).
    static std::vector<unsigned char> CapturePng();
    // Writes the PNG to `file`; "" or one line saying why it failed.
    static std::string SaveTo(const std::string& file);
};
