#pragma once
#include <memory>
#include <string>

#include "platform/base/math.h"

struct SDL_Surface;
class SdlDraw;

// Drawing into a memory surface: no window, no display and no video subsystem, so frames and
// screenshots work on build machines and in tests. The surface is opaque RGB.
class SdlOffscreen {
public:
    SdlOffscreen(int width, int height);
    ~SdlOffscreen();
    SdlOffscreen(const SdlOffscreen&) = delete;
    SdlOffscreen& operator=(const SdlOffscreen&) = delete;

    bool ok() const { return draw_ != nullptr; }
    int width() const;
    int height() const;
    // Clears and draws every renderer of the world.
    void DrawFrame();
    std::string SavePng(const std::string& file) const;
    // The colour at pixel (x, y), origin top left; alpha is always 1.
    Color Pixel(int x, int y) const;

    SdlDraw& draw() { return *draw_; }

private:
    SDL_Surface* surface_ = nullptr;
    std::unique_ptr<SdlDraw> draw_;
};
