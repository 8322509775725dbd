#pragma once
#include <string>

#include "platform/app/app_options.h"
#include "platform/app/presenter.h"

// The headless driver's presenter when nothing is drawn: frames go unseen, so there is nothing to
// capture and `screenshot` fails with one line. `--headless --render` uses the SDL back end's
// offscreen presenter instead.
class HeadlessPresenter : public Presenter {
public:
    // --screen WxH, or 1920x1080.
    static ScreenSize ScreenFor(const AppOptions& options);

    explicit HeadlessPresenter(ScreenSize size) : size_(size) {}

    ScreenSize Size() const override { return size_; }
    void DrawFrame() override {}
    bool CanCapture() const override { return false; }
    std::string SavePng(const std::string& file) override;
    // A replayed window changed its size here.
    void Resize(ScreenSize size) { size_ = size; }

private:
    ScreenSize size_;
};
