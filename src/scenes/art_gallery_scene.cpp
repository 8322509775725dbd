// "ArtGallery": every drawing of the art library on a grid with its name, so artists and engineers
// can look the set over (`sidestrike --scene ArtGallery`, or headless with --render and a screenshot).
// Pages of 40; Space, Enter or a tap turns the page. The arrow keys show one drawing over the whole
// screen (backgrounds as the game shows them), Escape goes back to the grid.
#include <algorithm>

#include "platform/app/scene_manager.h"
#include "platform/camera/camera.h"
#include "platform/input/input.h"
#include "platform/object/game_object.h"
#include "platform/render/art/art_library.h"
#include "platform/render/renderer.h"
#include "platform/ui/canvas_metrics.h"

namespace {
class ArtGallery : public Renderer {
public:
    static constexpr int Columns = 8, Rows = 5;
    int page = 0;
    int single = -1;  // index of the drawing shown alone, -1 for the grid

    void Update() override {
        if (Input::GetKeyDown(KeyCode::Space) || Input::GetKeyDown(KeyCode::Return) || Input::GetMouseButtonDown(0)) {
            int pages = (static_cast<int>(ArtLibrary::Names().size()) + Columns * Rows - 1) / (Columns * Rows);
            page = (page + 1) % std::max(1, pages);
        }
        const int count = static_cast<int>(ArtLibrary::Names().size());
        if (Input::GetKeyDown(KeyCode::RightArrow)) single = (single + 1) % count;
        if (Input::GetKeyDown(KeyCode::LeftArrow)) single = (single + count - 1) % count;
        if (Input::GetKeyDown(KeyCode::Escape)) single = -1;
    }

    void Draw(DrawList& list) override {
        const auto& names = ArtLibrary::Names();
        Vector2 size = CanvasMetrics::Size();
        const float cellW = size.x / Columns, cellH = (size.y - 60) / Rows;
        list.Begin(DrawSpace::Canvas, 0, 0);
        list.Polygon({{0, 0}, {size.x, 0}, {size.x, size.y}, {0, size.y}}, Color::Hex(0x2B2F3A));
        if (single >= 0) {
            list.Sprite(names[static_cast<size_t>(single)], Affine2::TRS(size * 0.5f, 0, size), Color::white());
            list.Text(names[static_cast<size_t>(single)], {size.x * 0.5f, 30}, 32, Color::white());
            return;
        }
        for (int i = 0; i < Columns * Rows; ++i) {
            size_t n = static_cast<size_t>(page * Columns * Rows + i);
            if (n >= names.size()) break;
            float x = (i % Columns) * cellW, y = size.y - 60 - (i / Columns + 1) * cellH;
            float box = std::min(cellW, cellH - 40) * 0.86f;
            Vector2 c{x + cellW * 0.5f, y + 40 + (cellH - 40) * 0.5f};
            list.Polygon({{c.x - box / 2, c.y - box / 2},
                          {c.x + box / 2, c.y - box / 2},
                          {c.x + box / 2, c.y + box / 2},
                          {c.x - box / 2, c.y + box / 2}},
                         Color::Hex(0x3B4252));
            list.Sprite(names[n], Affine2::TRS(c, 0, {box, box}), Color::white());
            list.Text(names[n], {x + cellW * 0.5f, y + 22}, 24, Color::Hex(0xE5E9F0));
        }
        list.Text("Art library: " + std::to_string(names.size()) + " drawings, page " + std::to_string(page + 1),
                  {size.x * 0.5f, size.y - 30}, 32, Color::white());
    }
};

void BuildGallery() {
    GameObject* cam = GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->AddComponent<Camera>();
    GameObject::Create("Gallery")->AddComponent<ArtGallery>();
}

static const SceneRegistrar registrar("ArtGallery", &BuildGallery);
}  // namespace
