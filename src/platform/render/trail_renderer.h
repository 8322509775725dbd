#pragma once
#include <deque>

#include "platform/base/math.h"
#include "platform/object/object.h"
#include "platform/render/renderer.h"

// A ribbon between two moving points (a blade's base and tip) drawn over their recent positions,
// fading towards its oldest end. `use` shows it; `emit` adds new positions.
class TrailRenderer : public Renderer {
public:
    void Draw(DrawList& list) override;

    bool use = false;
    bool emit = false;
    float time = 0.12f;  // seconds a sample stays on the ribbon
    Color color = Color::Hex(0xE8F1FF, 0.8f);
    Ref<Transform> base;
    Ref<Transform> tip;

protected:
    void LateUpdate() override;

private:
    struct Sample {
        Vector2 base, tip;
        float age = 0;  // seconds
    };
    std::deque<Sample> samples_;
};
