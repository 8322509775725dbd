#pragma once
#include <memory>
#include <string>

#include "platform/app/presenter.h"

class SdlOffscreen;

// `--headless --render`: after every headless frame the world is drawn offscreen at the screen size,
// so the driver's `screenshot FILE` and the services' screen capture save that frame.
class SdlOffscreenPresenter : public Presenter {
public:
    explicit SdlOffscreenPresenter(ScreenSize size);
    ~SdlOffscreenPresenter() override;
    SdlOffscreenPresenter(const SdlOffscreenPresenter&) = delete;
    SdlOffscreenPresenter& operator=(const SdlOffscreenPresenter&) = delete;

    ScreenSize Size() const override { return size_; }
    void DrawFrame() override;
    bool CanCapture() const override { return true; }
    // Before the first frame it draws the world as built, so a capture is never blank.
    std::string SavePng(const std::string& file) override;

private:
    ScreenSize size_;
    std::unique_ptr<SdlOffscreen> target_;
    bool drawn_ = false;  // the surface holds a frame
};
