#pragma once
#include <string>
#include <vector>

// A screen's size in pixels.
struct ScreenSize {
    int width = 0;
    int height = 0;
};

// The one seam through which a back end shows the game: it draws the world after each frame, saves
// the frame as a PNG and says how big the screen is. The back end hands its presenter to the game
// loop before booting it (`GameLoop::SetPresenter`); the screen, the driver's `screenshot` and the
// services' screen capture all ask it.
class Presenter {
public:
    virtual ~Presenter() = default;

    // Read whenever the game asks for the screen, so a window may change it between frames.
    virtual ScreenSize Size() const = 0;
    // Called by the loop after every frame: shows the world as the frame left it.
    virtual void DrawFrame() = 0;

    // Whether frames exist to be captured (false for a back end that draws nothing).
    virtual bool CanCapture() const = 0;
    // Writes the current frame to `file` as a PNG; "" or one line saying why it failed.
    virtual std::string SavePng(const std::string& file) = 0;
    // The current frame as PNG bytes, for sharing; empty when it could not be captured. By default
    // the PNG goes through a private temporary file.
    virtual std::vector<unsigned char> PngBytes();
};
