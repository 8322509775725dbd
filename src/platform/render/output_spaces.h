#pragma once
#include "platform/render/draw_list.h"

class Camera;

// Where each draw space lands in an output of some size (pixels, origin top left): the world
// through the camera, the canvas through the 1920x1080 reference canvas scaled to the output.
// Every rasteriser places commands through it, so they all put a shape on the same pixels.
struct OutputSpaces {
    Affine2 world, canvas;                  // space -> output pixels
    float worldScale = 1, canvasScale = 1;  // output pixels per unit of the space

    static OutputSpaces For(const Camera* camera, int outW, int outH);
    const Affine2& Of(DrawSpace s) const { return s == DrawSpace::World ? world : canvas; }
    float ScaleOf(DrawSpace s) const { return s == DrawSpace::World ? worldScale : canvasScale; }
};
