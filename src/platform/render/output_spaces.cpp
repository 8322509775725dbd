/*
 * Builds the world and canvas maps to output pixels once per output size, probing the camera for
 * the first and flipping y in both.
 */
#include "platform/render/output_spaces.h"

#include <algorithm>

#include "platform/app/screen.h"
#include "platform/camera/camera.h"
#include "platform/ui/canvas_metrics.h"

OutputSpaces OutputSpaces::For(const Camera* camera, int outW, int outH) {
    OutputSpaces o;
    const float sw = static_cast<float>(std::max(1, Screen::width())),
                sh = static_cast<float>(std::max(1, Screen::height()));
    const float kx = outW / sw, ky = outH / sh;
    // Screen pixels (origin bottom left) to output pixels (origin top left; high-DPI outputs
    // have more pixels than the screen size).
    auto out = [&](Vector3 s) { return Vector2{s.x * kx, outH - s.y * ky}; };
    if (camera) {
        // Three probes fix an affine map: where (0,0) lands gives the translation, and the steps
        // to (1,0) and (0,1) give the columns, camera turn included.
        Vector2 origin = out(camera->WorldToScreenPoint({0, 0, 0}));
        Vector2 ex = out(camera->WorldToScreenPoint({1, 0, 0})) - origin,
                ey = out(camera->WorldToScreenPoint({0, 1, 0})) - origin;
        o.world = {ex.x, ex.y, ey.x, ey.y, origin.x, origin.y};
        o.worldScale = ex.magnitude();
    } else {
        // Without a camera one world unit is one screen pixel: y = 0 lands on row outH, the bottom
        // edge.
        o.world = {kx, 0, 0, -ky, 0, static_cast<float>(outH)};
        o.worldScale = kx;
    }
    o.canvasScale = CanvasMetrics::ScaleFactor() * ky;
    o.canvas = {o.canvasScale, 0, 0, -o.canvasScale, 0, static_cast<float>(outH)};
    return o;
}
