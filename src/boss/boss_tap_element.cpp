#include "boss/boss_tap_element.h"

#include <cmath>

#include "platform/object/game_object.h"
#include "platform/render/sprite_renderer.h"
#include "platform/time/time.h"

Event<> BossTapElement::OnCollisionBottom;

void BossTapElement::Awake() {
    render = GetComponent<SpriteRenderer>();
    mTransform = &transform();
}

void BossTapElement::SetSide(int value) {
    side = value;
    if (render) render->flipX = value == 1;
}

void BossTapElement::Colour(Color c) {
    if (render) render->color = c;
}

void BossTapElement::Update() {
    if (IsStop) return;
    // In its own axes: a turned element falls along its own down.
    const float r = transform().eulerZ() * Mathf::Deg2Rad, c = std::cos(r), s = std::sin(r);
    const Vector3 d{direction.x * c - direction.y * s, direction.x * s + direction.y * c, direction.z};
    transform().Translate(d * (speed_ * Time::deltaTime()));
}

void BossTapElement::TakeDamge(int fromSide) {
    if (fromSide != side) {
        Colour(FAIL_COLOR);
        return;
    }
    Colour(CORRECT_COLOR);
    Destroy(gameObject(), 2);
    direction = side == -1 ? Vector3{-1, 0, 0} : Vector3{1, 0, 0};
    speed_ *= 20;
}

void BossTapElement::OnTriggerEnter2D(Collider2D*) {
    // Whatever it touched: the bottom of the field is the one collider placed to meet it.
    Colour(FAIL_COLOR);
    OnCollisionBottom.Raise();
}
