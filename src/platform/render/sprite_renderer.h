#pragma once
#include <string>

#include "platform/object/transform.h"
#include "platform/render/colorable.h"
#include "platform/render/renderer.h"

// A named drawing of the art library placed in the world by its object's transform: `size` world
// units wide and high at scale 1, tinted by `color`, mirrored by flipX.
class SpriteRenderer : public Renderer, public Colorable {
public:
    std::string sprite;  // art library name, e.g. "coin"; empty draws nothing
    Color color = Color::white();
    Vector2 size{1, 1};  // world units at scale 1
    bool flipX = false;

    Color GetColor() const override { return color; }
    void SetColor(Color c) override { color = c; }

    void Draw(DrawList& list) override {
        if (sprite.empty() || color.a <= 0) return;
        const Transform& t = transform();
        Vector3 p = t.position(), s = t.lossyScale();
        list.Begin(DrawSpace::World, sortingLayer, sortingOrder);
        list.Sprite(sprite, Affine2::TRS({p.x, p.y}, t.eulerZ(), {size.x * s.x * (flipX ? -1.0f : 1.0f), size.y * s.y}),
                    color);
    }
};
