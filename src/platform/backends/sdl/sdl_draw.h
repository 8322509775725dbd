#pragma once
#include <memory>
#include <string>

#include "platform/render/draw_list.h"
#include "platform/render/soft/soft_draw.h"

struct SDL_Renderer;
struct SDL_Surface;
class Camera;

// Rasterises a frame's draw list: world commands through the main camera, canvas commands through
// the 1920x1080 reference canvas scaled to the output. Into a window it goes through an SDL renderer
// (shapes as triangles with a one-pixel soft fringe, which GPUs draw cheaply); into a memory surface
// it hands the surface's pixels to the soft renderer, which fills shapes itself with exact-area
// anti-aliasing. Sprites are drawings of the art library; rendered texts are kept between frames,
// so a steady HUD costs no font work.
class SdlDraw {
public:
    explicit SdlDraw(SDL_Renderer* renderer);
    // An opaque 32-bit surface that needs no locking, drawn without any renderer.
    explicit SdlDraw(SDL_Surface* surface);
    ~SdlDraw();
    SdlDraw(const SdlDraw&) = delete;
    SdlDraw& operator=(const SdlDraw&) = delete;

    // Clears to the camera's background, collects every renderer's commands and draws them; the
    // caller presents or reads the pixels.
    void DrawFrame();
    // Draws into this part of the output only (pixels, origin top left), with black around it;
    // a zero size means the whole output.
    void SetArea(int x, int y, int w, int h);
    // With `reference`, every frame draws every command and blends pixel by pixel, reusing
    // nothing: the plain way the faster one is checked against.
    void SetReferencePath(bool reference);
    // Into a memory surface, bands of the picture are drawn side by side on up to `threads` threads
    // (0, the default: one per core, at most four). Every count gives the same pixels.
    void SetThreads(int threads);
    // Draws an already collected, sorted list over whatever is in the output.
    void DrawCommands(const DrawList& list, const Camera* camera);

    // Counters of the last frame, for benchmarks and the texture-cache tests.
    using Stats = SoftDraw::Stats;
    const Stats& stats() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};
