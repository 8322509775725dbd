#pragma once
#include <memory>
#include <string>

#include "platform/render/draw_list.h"

struct SDL_Renderer;
struct SDL_Surface;
class Camera;

// Rasterises a frame's draw list: world commands through the main camera, canvas commands through
// the 1920x1080 reference canvas scaled to the output. Into a window it goes through an SDL renderer
// (shapes as triangles with a one-pixel soft fringe, which GPUs draw cheaply); into a memory surface
// it fills shapes itself with exact-area anti-aliasing. Sprites are drawings of the art library;
// rendered texts are kept between frames, so a steady HUD costs no font work.
class SdlDraw {
public:
    explicit SdlDraw(SDL_Renderer* renderer);
    explicit SdlDraw(SDL_Surface* surface);  // opaque 32-bit surface, drawn without any renderer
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
    struct Stats {
        int commands = 0;
        int shapes = 0;        // filled outlines
        int rowsHidden = 0;    // rows of shapes left out, painted over by a later opaque shape
        int triangles = 0;     // sent to the renderer (none when drawing into a surface)
        int textRendered = 0;  // texts that had to be rendered this frame (cache misses)
        int textCached = 0;    // textures in the cache after the frame
    };
    const Stats& stats() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};
