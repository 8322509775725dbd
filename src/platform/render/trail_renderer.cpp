/*
 * Records the base and tip positions in each LateUpdate while emitting, drops samples that are too
 * old, and draws one quad between each pair of neighbouring samples.
 */
#include "platform/render/trail_renderer.h"

#include "platform/object/transform.h"
#include "platform/render/draw_list.h"
#include "platform/time/time.h"

void TrailRenderer::LateUpdate() {
    for (Sample& s : samples_) s.age += Time::deltaTime();
    while (!samples_.empty() && samples_.front().age > time) samples_.pop_front();
    if (!use) {
        samples_.clear();
        return;
    }
    if (emit && base && tip) samples_.push_back({Vector2(base->position()), Vector2(tip->position()), 0});
}

void TrailRenderer::Draw(DrawList& list) {
    if (!use || samples_.size() < 2) return;
    list.Begin(DrawSpace::World, sortingLayer, sortingOrder);
    for (size_t i = 1; i < samples_.size(); ++i) {
        const Sample& a = samples_[i - 1];
        const Sample& b = samples_[i];
        Color c = color;
        // The older sample sets the fade: with time 0.12, an age of 0.03 keeps 75% of the alpha.
        c.a *= 1 - a.age / time;
        list.Polygon({a.base, a.tip, b.tip, b.base}, c);
    }
}
