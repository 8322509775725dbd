#include "platform/services/service_panel.h"

#include "platform/canvas_metrics.h"
#include "platform/game_object.h"
#include "platform/input.h"

namespace {
std::vector<Vector2> Rect(Vector2 c, Vector2 s) {
    return {{c.x - s.x / 2, c.y - s.y / 2}, {c.x + s.x / 2, c.y - s.y / 2}, {c.x + s.x / 2, c.y + s.y / 2},
            {c.x - s.x / 2, c.y + s.y / 2}};
}
bool Inside(Vector2 p, Vector2 c, Vector2 s) {
    return p.x >= c.x - s.x / 2 && p.x <= c.x + s.x / 2 && p.y >= c.y - s.y / 2 && p.y <= c.y + s.y / 2;
}
}  // namespace

ServicePanel* ServicePanel::Open(const std::string& objectName) {
    GameObject* g = GameObject::Create(objectName);
    DontDestroyOnLoad(g);
    auto* p = g->AddComponent<ServicePanel>();
    p->sortingLayer = Layer;
    return p;
}

void ServicePanel::Close() {
    if (gameObject() && !gameObject()->IsDestroying()) Destroy(gameObject());
}

Vector2 ServicePanel::Centre() const { return CanvasMetrics::Size() * 0.5f; }
Vector2 ServicePanel::BoxSize() const { return fullScreen ? CanvasMetrics::Size() : size; }

Vector2 ServicePanel::ButtonCentre(const std::string& name) const {
    for (const auto& b : buttons)
        if (b.name == name) return Centre() + b.centre;
    return Centre();
}

bool ServicePanel::TapAt(Vector2 p) {
    for (const auto& b : buttons) {
        if (!Inside(p, Centre() + b.centre, b.size)) continue;
        // The handler may close the panel or replace its buttons: call a copy.
        auto handler = b.onClick;
        if (handler) handler();
        return true;
    }
    return false;
}

void ServicePanel::Update() {
    if (Input::GetMouseButtonDown(0)) TapAt(CanvasMetrics::FromScreen(Input::mousePosition()));
}

void ServicePanel::Draw(DrawList& list) {
    const Vector2 c = Centre(), box = BoxSize(), canvas = CanvasMetrics::Size();
    list.Begin(DrawSpace::Canvas, sortingLayer, sortingOrder);
    if (!fullScreen) list.Polygon(Rect(c, canvas), backdrop);
    list.Polygon(Rect(c, box), panelColor);
    list.Polygon(Rect({c.x, c.y + box.y / 2 - 6}, {box.x, 12}), accent);
    list.Text(title, {c.x, c.y + box.y / 2 - 90}, 64, Color::white());
    float y = c.y + box.y / 2 - 190;
    for (const auto& line : lines) {
        list.Text(line, {c.x, y}, 40, Color::Hex(0xD8DEE9));
        y -= 60;
    }
    for (const auto& b : buttons) {
        Vector2 at = c + b.centre;
        list.Polygon(Rect(at, b.size), accent);
        list.Text(b.label, at, 38, Color::Hex(0x1B1F2A));
    }
}
