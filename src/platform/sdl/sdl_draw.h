#pragma once
#include <string>

#include "platform/draw_list.h"

struct SDL_Renderer;

// Rasterises a frame's draw list with an SDL renderer: world commands through the main camera,
// canvas commands through the 1920x1080 reference canvas scaled to the output.
class SdlDraw {
public:
    explicit SdlDraw(SDL_Renderer* renderer);
    ~SdlDraw();
    SdlDraw(const SdlDraw&) = delete;
    SdlDraw& operator=(const SdlDraw&) = delete;

    // Collects every renderer's commands and draws them; the caller presents.
    void DrawFrame();

private:
    void Draw(const DrawCommand& c);
    struct Impl;
    Impl* impl_;
};
