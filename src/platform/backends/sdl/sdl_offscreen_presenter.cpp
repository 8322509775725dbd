/*
 * Puts off the work: DrawFrame only marks the surface stale, and the next SavePng draws the world
 * once, so further captures of the same frame reuse the pixels already there.
 */
#include "platform/backends/sdl/sdl_offscreen_presenter.h"

#include <SDL.h>

#include "platform/backends/sdl/sdl_offscreen.h"

SdlOffscreenPresenter::SdlOffscreenPresenter(ScreenSize size)
    : size_(size), target_(std::make_unique<SdlOffscreen>(size.width, size.height)) {}

SdlOffscreenPresenter::~SdlOffscreenPresenter() = default;

void SdlOffscreenPresenter::DrawFrame() { current_ = false; }

std::string SdlOffscreenPresenter::SavePng(const std::string& file) {
    if (!target_->ok()) return "screenshot " + file + ": cannot create the offscreen surface: " + SDL_GetError();
    if (!current_) {
        target_->DrawFrame();
        current_ = true;
    }
    return target_->SavePng(file);
}
