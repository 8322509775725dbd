/*
 * Settles the frame size when nothing is drawn, needing both sides positive, and answers
 * screenshot requests with an error text.
 */
#include "platform/backends/headless/headless_presenter.h"

ScreenSize HeadlessPresenter::ScreenFor(const AppOptions& options) {
    if (options.screenWidth > 0 && options.screenHeight > 0) return {options.screenWidth, options.screenHeight};
    return {1920, 1080};
}

std::string HeadlessPresenter::SavePng(const std::string&) {
    return "screenshot needs --render (frames are not drawn headless)";
}
