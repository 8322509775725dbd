#pragma once
#include <memory>

#include "platform/render/draw_list.h"
#include "platform/render/soft/pixel_image.h"
#include "platform/render/soft/text_ink.h"

class Camera;

// Rasterises a frame's draw list into a picture in memory, with no graphics library at all: world
// commands through the main camera, canvas commands through the 1920x1080 reference canvas scaled
// to the picture. Shapes are filled with exact-area anti-aliasing; sprites are drawings of the art
// library; texts come from the ink and are kept between frames, so a steady HUD costs no font work.
class SoftDraw {
public:
    SoftDraw(PixelImage target, std::unique_ptr<TextInk> ink);
    ~SoftDraw();
    SoftDraw(const SoftDraw&) = delete;
    SoftDraw& operator=(const SoftDraw&) = delete;

    // Clears to the camera's background, collects every renderer's commands and draws them; the
    // caller presents or reads the pixels.
    void DrawFrame();
    // Draws an already collected, sorted list over whatever is in the picture.
    void DrawCommands(const DrawList& list, const Camera* camera);
    // Draws into another picture from now on (a canvas that was resized); what was kept of the
    // last one goes.
    void Retarget(PixelImage target);
    const PixelImage& target() const;
    // With `reference`, every frame draws every command and blends pixel by pixel, reusing
    // nothing: the plain way the faster one is checked against.
    void SetReferencePath(bool reference);
    // Bands of the picture are drawn side by side on up to `threads` threads (0, the default: one
    // per core, at most four). Every count gives the same pixels.
    void SetThreads(int threads);

    // Counters of the last frame, for benchmarks and the text-cache tests.
    struct Stats {
        int commands = 0;
        int shapes = 0;        // filled outlines
        int rowsHidden = 0;    // rows of shapes left out, painted over by a later opaque shape
        int triangles = 0;     // sent to a GPU renderer (none here)
        int textRendered = 0;  // texts that had to be rendered this frame (cache misses)
        int textCached = 0;    // texts in the cache after the frame
    };
    const Stats& stats() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};
