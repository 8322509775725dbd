#pragma once
#include <string>

#include "platform/app/presenter.h"
#include "platform/backends/sdl/sdl_input.h"

class SdlDraw;

// The desktop window as the game's presenter: the screen is the drawn area in output pixels (which
// follows the window's size), each loop frame is drawn and presented, and a capture reads the frame
// back from the renderer. Draws and captures nothing until it is given its drawing.
class SdlWindow : public Presenter {
public:
    // A window and its renderer, both owned by the caller.
    SdlWindow(SDL_Window* window, SDL_Renderer* renderer);

    // Follows the window's size; call whenever it may have changed.
    void Layout();
    void ToggleFullscreen();
    // What draws into the renderer, once the loop has booted; nullptr before it is torn down.
    void SetDraw(SdlDraw* draw);
    // A minimised window shows nothing, so frames are not drawn.
    void SetMinimised(bool minimised) { minimised_ = minimised; }
    bool minimised() const { return minimised_; }

    SdlInput& input() { return input_; }
    bool vsync() const { return vsync_; }
    const char* rendererName() const { return rendererName_; }
    bool shown() const { return shown_; }  // a frame has been presented

    ScreenSize Size() const override { return size_; }
    void DrawFrame() override;
    bool CanCapture() const override { return draw_ != nullptr; }
    // Redraws the current state into the back buffer and reads it back; the next frame draws over it
    // before anything is presented, so the player never sees the extra draw.
    std::string SavePng(const std::string& file) override;

private:
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SdlDraw* draw_ = nullptr;
    SdlInput input_;
    const char* rendererName_ = "?";
    ScreenSize size_;  // the drawn area, output pixels
    bool vsync_ = false;
    bool fullscreen_ = false;
    bool minimised_ = false;
    bool shown_ = false;
};
