#pragma once
#include <string>
#include <vector>

// The picture on screen as a PNG, for sharing. It asks the game loop's presenter, so it captures
// whatever the back end shows (the window, or offscreen frames); a back end that draws nothing
// (headless without --render) has nothing to capture.
class ScreenCapture {
public:
    static bool isAvailable();
    // PNG bytes (empty when nothing could be captured).
    static std::vector<unsigned char> CapturePng();
    // Writes the PNG to `file`; "" or one line saying why it failed.
    static std::string SaveTo(const std::string& file);
};
