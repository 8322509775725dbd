/*
 * Owns one memory surface and the drawing bound to it: DrawFrame fills the surface, and SavePng
 * and Pixel read it back. If the surface cannot be created there is no drawing either, so
 * DrawFrame does nothing and both sizes read 0.
 */
#include "platform/backends/sdl/sdl_offscreen.h"

#include <SDL.h>

#include "platform/backends/sdl/sdl_draw.h"
#include "platform/backends/sdl/sdl_screenshot.h"

SdlOffscreen::SdlOffscreen(int w, int h) {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_XRGB8888);
    if (surface_) draw_ = std::make_unique<SdlDraw>(surface_);
}

SdlOffscreen::~SdlOffscreen() {
    // The drawing works on the surface, so it goes before the surface is freed.
    draw_.reset();
    if (surface_) SDL_FreeSurface(surface_);
}

int SdlOffscreen::width() const { return surface_ ? surface_->w : 0; }
int SdlOffscreen::height() const { return surface_ ? surface_->h : 0; }

void SdlOffscreen::DrawFrame() {
    if (!ok()) return;
    draw_->DrawFrame();
}

std::string SdlOffscreen::SavePng(const std::string& file) const { return SdlScreenshot::SaveSurface(surface_, file); }

Color SdlOffscreen::Pixel(int x, int y) const {
    if (!surface_ || x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) return Color::clear();
    // The pitch counts bytes, so rows are stepped through a byte pointer.
    const auto* row = static_cast<const Uint8*>(surface_->pixels) + y * surface_->pitch;
    Uint32 v = reinterpret_cast<const Uint32*>(row)[x];
    Uint8 r = 0, g = 0, b = 0;
    SDL_GetRGB(v, surface_->format, &r, &g, &b);
    return {r / 255.0f, g / 255.0f, b / 255.0f, 1};
}
