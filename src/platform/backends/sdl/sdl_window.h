#pragma once
#include <memory>
#include <string>

#include "platform/app/presenter.h"
#include "platform/backends/sdl/sdl_input.h"
#include "platform/backends/sdl/window_mode.h"

class SdlDraw;

// The desktop window as the game's presenter: the screen is the drawn area in output pixels (which
// follows the window's size), each loop frame is drawn and presented, and a capture reads the frame
// back. Draws and captures nothing until it is given its drawing.
//
// Two ways to the screen: with a GPU, SDL's accelerated renderer draws (SetDraw); without one, our
// own rasteriser draws each frame straight into the window's surface (DrawOwnFrames), or into a
// memory surface copied there when the window's pixels have another layout: no GL stack is loaded,
// and the rasteriser is the fast path.
class SdlWindow : public Presenter {
public:
    // A window and its renderer, both owned by the caller.
    SdlWindow(SDL_Window* window, SDL_Renderer* renderer);
    // A window without a renderer: frames go through the window's surface.
    explicit SdlWindow(SDL_Window* window);
    ~SdlWindow() override;
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    // Follows the window's size; call whenever it may have changed.
    void Layout();
    // F11: desktop full screen, or back to the window's earlier place and size.
    void ToggleFullscreen();
    // What draws into the renderer, once the loop has booted; nullptr before it is torn down.
    void SetDraw(SdlDraw* draw);
    // Without a renderer: starts (once the loop has booted) or stops drawing frames of its own.
    void DrawOwnFrames(bool on);
    bool usesSurface() const { return renderer_ == nullptr; }
    // A minimised window shows nothing, so frames are not drawn.
    void SetMinimised(bool minimised) { minimised_ = minimised; }
    bool minimised() const { return minimised_; }

    SdlInput& input() { return input_; }
    // A label laid over every frame from now on (a replay's); "" for none.
    void SetBadge(const std::string& text) { badge_ = text; }
    SDL_Window* window() const { return window_; }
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
    // Without a renderer: makes the frame for the window's surface now, unless the one there still
    // fits it. A 32-bit surface of our own pixel layout is drawn into directly (the frame is a view
    // of its area); any other gets a frame of our own, copied to it after each drawing.
    void Frame(SDL_Surface* screen);
    bool Viewable(const SDL_Surface* screen) const;

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SdlDraw* draw_ = nullptr;
    // Without a renderer: the frame of the drawn area and the drawing into it.
    SDL_Surface* frame_ = nullptr;
    std::unique_ptr<SdlDraw> ownDraw_;
    bool ownFrames_ = false;
    bool view_ = false;              // frame_ is the area of the window's surface, not pixels of its own
    SDL_Surface* viewOf_ = nullptr;  // that surface, and the pixels it had when the view was made
    const void* viewPixels_ = nullptr;
    SDL_Rect area_{0, 0, 0, 0};
    SdlInput input_;
    const char* rendererName_ = "?";
    ScreenSize size_;  // the drawn area, output pixels
    bool vsync_ = false;
    WindowMode mode_;
    bool minimised_ = false;
    bool shown_ = false;
    std::string badge_;
};
