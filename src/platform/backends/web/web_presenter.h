#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/app/presenter.h"

class SoftDraw;

// The page's presenter: our own rasteriser draws each frame into memory laid out as the canvas's
// RGBA bytes, and the page puts it on the canvas. The canvas's size is the screen's, read anew each
// frame, so turning a phone or resizing the window lays the game out again.
class WebPresenter : public Presenter {
public:
    WebPresenter();
    ~WebPresenter() override;

    ScreenSize Size() const override;
    void DrawFrame() override;
    // Frames stay in the page: PNGs are written by the desktop's back ends only.
    bool CanCapture() const override { return false; }
    std::string SavePng(const std::string& file) override;

    bool shown() const { return shown_; }  // a frame has reached the canvas

private:
    std::vector<std::uint32_t> pixels_;
    ScreenSize drawn_;
    std::unique_ptr<SoftDraw> draw_;
    bool shown_ = false;
};
