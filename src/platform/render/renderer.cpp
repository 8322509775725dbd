#include "platform/render/renderer.h"

#include <cmath>

#include "platform/app/screen.h"
#include "platform/camera/camera.h"
#include "platform/object/transform.h"
#include "platform/object/world.h"

namespace {
// The world the main camera shows on the screen, grown by a margin for anti-aliased edges and
// shapes placed a little off their owner. Every back end draws the world through the main camera.
DrawList::Bounds VisibleWorld() {
    const Camera* camera = Camera::main();
    if (!camera || camera->orthographicSize <= 0 || Screen::width() <= 0 || Screen::height() <= 0) return {};
    const Vector3 c = camera->transform().position();
    const float halfH = camera->orthographicSize, halfW = halfH * camera->aspect();
    // A turned camera sees at most the circle round its view.
    const bool turned = camera->transform().eulerZ() != 0;
    const float reach = std::sqrt(halfW * halfW + halfH * halfH);
    const float margin = 0.05f * halfH + 0.5f;
    const float hx = (turned ? reach : halfW) + margin, hy = (turned ? reach : halfH) + margin;
    return {c.x - hx, c.y - hy, c.x + hx, c.y + hy};
}
}  // namespace

unsigned long Renderer::collecting_ = 0;

void Renderer::CollectFrame(DrawList& list) {
    static unsigned long collections = 0;
    // Nothing a renderer draws changes the hierarchy, so one collection sees one hierarchy.
    struct Running {
        Running() { collecting_ = ++collections; }
        ~Running() { collecting_ = 0; }
    } running;
    list.Clear();
    list.SetWorldView(VisibleWorld());
    for (const auto& m : WorldFinds::OfType<Renderer>()) {
        Renderer* r = m.typed;
        if (!r->visible || !r->isActiveAndEnabled()) continue;
        r->Draw(list);
    }
    list.Sort();
}
