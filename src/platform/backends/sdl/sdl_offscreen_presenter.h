#pragma once
#include <memory>
#include <string>

#include "platform/app/presenter.h"

class SdlOffscreen;

// `--headless --render`: the world is drawn offscreen at the screen size for the frames that are
// looked at: the driver's `screenshot FILE` and the services' screen capture save the last frame,
// drawn when they ask for it. Drawing changes nothing in the game, so the frames nobody reads are
// not drawn at all and a scripted run is not held to the rasteriser's pace.
class SdlOffscreenPresenter : public Presenter {
public:
    explicit SdlOffscreenPresenter(ScreenSize size);
    ~SdlOffscreenPresenter() override;
    SdlOffscreenPresenter(const SdlOffscreenPresenter&) = delete;
    SdlOffscreenPresenter& operator=(const SdlOffscreenPresenter&) = delete;

    ScreenSize Size() const override { return size_; }
    void DrawFrame() override;
    bool CanCapture() const override { return true; }
    // Draws the world as the last frame left it (as built, before the first frame), so a capture is
    // never blank or old.
    std::string SavePng(const std::string& file) override;

private:
    ScreenSize size_;
    std::unique_ptr<SdlOffscreen> target_;
    bool current_ = false;  // the surface holds the last frame
};
