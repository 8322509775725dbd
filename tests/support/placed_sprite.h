#pragma once
#include <string>

#include "platform/base/math.h"
#include "platform/object/game_object.h"
#include "platform/object/transform.h"
#include "platform/render/sprite_renderer.h"

// A named drawing set down in the world at a size and layer: how drawing tests build their scenes.
inline SpriteRenderer* PlaceSprite(const std::string& name, Vector3 at, Vector2 size, int layer = 0, bool flip = false,
                                   Color tint = Color::white()) {
    GameObject* g = GameObject::Create(name);
    g->transform().SetPosition(at);
    auto* s = g->AddComponent<SpriteRenderer>();
    s->sprite = name;
    s->size = size;
    s->sortingLayer = layer;
    s->flipX = flip;
    s->color = tint;
    return s;
}
