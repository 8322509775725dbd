/*
 * Picks the camera in use and maps world points to screen pixels: the offset from the camera is
 * turned, scaled by pixelsPerUnit and measured from the screen's centre.
 */
#include "platform/camera/camera.h"

#include "platform/app/screen.h"
#include "platform/object/game_object.h"
#include "platform/object/transform.h"
#include "platform/object/world.h"

Camera* Camera::main() {
    // The world's cameras in creation order, kept until behaviours come or go: asked every frame.
    Camera* first = nullptr;
    for (const auto& m : WorldFinds::OfType<Camera>()) {
        Camera* c = m.typed;
        if (!c->isActiveAndEnabled()) continue;
        if (c->gameObject()->tag() == "MainCamera") return c;
        if (!first) first = c;
    }
    return first;
}

float Camera::aspect() const { return Screen::height() > 0 ? float(Screen::width()) / float(Screen::height()) : 1.0f; }

float Camera::pixelsPerUnit() const {
    // A size of 5 on a screen 1080 pixels high gives 1080 / 10 = 108.
    return orthographicSize > 0 ? Screen::height() / (2.0f * orthographicSize) : 1.0f;
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    Vector3 c = transform().position();
    // Turning the camera one way turns the picture the other way, hence the minus.
    float angle = -transform().eulerZ() * Mathf::Deg2Rad;
    float dx = world.x - c.x, dy = world.y - c.y;
    float rx = dx * std::cos(angle) - dy * std::sin(angle);
    float ry = dx * std::sin(angle) + dy * std::cos(angle);
    float ppu = pixelsPerUnit();
    return {Screen::width() * 0.5f + rx * ppu, Screen::height() * 0.5f + ry * ppu, world.z - c.z};
}
