/*
 * Draws a frame's command list with SDL. DrawFrame first refreshes the output size, camera and
 * canvas scale kept in Impl, because Map and Scale convert every point and size with them, then
 * collects the sorted commands and passes them to Draw one by one. Shapes and sprites become
 * triangle fans, while text is rendered to a temporary texture.
 */
#include "platform/sdl/sdl_draw.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <map>
#include <vector>

#include "platform/camera.h"
#include "platform/canvas_metrics.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/renderer.h"

namespace {
// Tried in order; the first file that opens is used for all texts.
const char* FontCandidates[] = {
    "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
};

SDL_Color ToSdl(Color c) {
    // Adding 0.5 rounds to the nearest step: 0.5 gives 128.
    auto b = [](float v) { return static_cast<Uint8>(Mathf::Clamp01(v) * 255.0f + 0.5f); };
    return {b(c.r), b(c.g), b(c.b), b(c.a)};
}
}  // namespace

struct SdlDraw::Impl {
    SDL_Renderer* renderer = nullptr;
    std::map<int, TTF_Font*> fonts;  // by pixel size
    std::string fontPath;
    bool fontWarned = false;
    int outW = 0, outH = 0;
    const Camera* camera = nullptr;
    float canvasScale = 1, canvasX = 0, canvasY = 0;

    // Opens each pixel size once and keeps it. A size that fails to open is stored as null too, so
    // it is not tried again; callers must accept null.
    TTF_Font* Font(int px) {
        if (fontPath.empty()) {
            for (const char* p : FontCandidates)
                if (SDL_RWops* f = SDL_RWFromFile(p, "rb")) {
                    SDL_RWclose(f);
                    fontPath = p;
                    break;
                }
            if (fontPath.empty()) {
                // Warns once, though the search is repeated for each text until a font turns up.
                if (!fontWarned) Log::Warning("no font found (install fonts-dejavu-core); texts are not drawn");
                fontWarned = true;
                return nullptr;
            }
        }
        px = std::max(6, std::min(px, 400));
        auto it = fonts.find(px);
        if (it != fonts.end()) return it->second;
        TTF_Font* f = TTF_OpenFont(fontPath.c_str(), px);
        fonts[px] = f;
        return f;
    }
    // To output pixels, origin top left.
    SDL_FPoint Map(DrawSpace space, Vector2 p) const {
        // Without a camera, world commands fall through to the canvas mapping.
        if (space == DrawSpace::World && camera) {
            Vector3 s = camera->WorldToScreenPoint({p.x, p.y, 0});
            // Goes from screen pixels to output pixels and flips y. With a screen 720 high and an
            // output of 1440, s.y 180 lands at 1080.
            return {s.x * outW / float(Screen::width()), outH - s.y * outH / float(Screen::height())};
        }
        return {canvasX + p.x * canvasScale, outH - (canvasY + p.y * canvasScale)};
    }
    float Scale(DrawSpace space) const {
        if (space == DrawSpace::World && camera) return camera->pixelsPerUnit() * outH / float(Screen::height());
        return canvasScale;
    }
    void Fan(const std::vector<SDL_FPoint>& pts, SDL_Color col) {
        if (pts.size() < 3) return;
        std::vector<SDL_Vertex> v;
        v.reserve((pts.size() - 2) * 3);
        // Each triangle shares the first point, so four points give (0,1,2) and (0,2,3). The
        // outline has to be convex, or at least fully visible from that point, to fill correctly.
        for (size_t i = 1; i + 1 < pts.size(); ++i) {
            v.push_back({pts[0], col, {0, 0}});
            v.push_back({pts[i], col, {0, 0}});
            v.push_back({pts[i + 1], col, {0, 0}});
        }
        SDL_RenderGeometry(renderer, nullptr, v.data(), static_cast<int>(v.size()), nullptr, 0);
    }
};

SdlDraw::SdlDraw(SDL_Renderer* renderer) : impl_(new Impl) {
    impl_->renderer = renderer;
    // The check avoids a second initialisation, which SDL_ttf would count.
    if (!TTF_WasInit()) TTF_Init();
    // Geometry without a texture uses this blend mode; without it the alpha of fades would have no
    // effect.
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
}

SdlDraw::~SdlDraw() {
    // Must run before TTF_Quit. Null entries are sizes that failed to open.
    for (auto& [s, f] : impl_->fonts)
        if (f) TTF_CloseFont(f);
    delete impl_;
}

void SdlDraw::DrawFrame() {
    Impl& m = *impl_;
    // Read again each frame because the window can be resized.
    SDL_GetRendererOutputSize(m.renderer, &m.outW, &m.outH);
    m.camera = Camera::main();
    // Canvas units to output pixels (high-DPI outputs have more pixels than the screen size says).
    m.canvasScale = CanvasMetrics::ScaleFactor() * m.outH / float(Screen::height());
    m.canvasX = 0;
    m.canvasY = 0;
    SDL_Color bg = ToSdl(m.camera ? m.camera->backgroundColor : Color::black());
    SDL_SetRenderDrawColor(m.renderer, bg.r, bg.g, bg.b, 255);
    SDL_RenderClear(m.renderer);
    // Static so its storage can be reused; CollectFrame clears it first.
    static DrawList list;
    Renderer::CollectFrame(list);
    for (const DrawCommand& c : list.commands()) Draw(c);
}

void SdlDraw::Draw(const DrawCommand& c) {
    Impl& m = *impl_;
    SDL_Color col = ToSdl(c.color);
    switch (c.kind) {
    case DrawCommand::Kind::Polygon: {
        std::vector<SDL_FPoint> pts;
        for (Vector2 p : c.points) pts.push_back(m.Map(c.space, p));
        m.Fan(pts, col);
        break;
    }
    case DrawCommand::Kind::Circle: {
        std::vector<SDL_FPoint> pts;
        int n = 32;
        // The circle is drawn as a polygon with 32 corners.
        for (int i = 0; i < n; ++i) {
            float a = i * 2 * Mathf::PI / n;
            pts.push_back(m.Map(c.space, {c.points[0].x + std::cos(a) * c.radius, c.points[0].y + std::sin(a) * c.radius}));
        }
        m.Fan(pts, col);
        break;
    }
    case DrawCommand::Kind::Line: {
        Vector2 a = c.points[0], b = c.points[1], d = b - a;
        float len = d.magnitude();
        // A line without length has no direction, and the division below would be by zero.
        if (len <= 0) break;
        // Perpendicular to the line and half its width long: d (3, 4) with width 2 gives (-0.8,
        // 0.6).
        Vector2 n{-d.y / len * c.width * 0.5f, d.x / len * c.width * 0.5f};
        m.Fan({m.Map(c.space, a + n), m.Map(c.space, b + n), m.Map(c.space, b - n), m.Map(c.space, a - n)}, col);
        break;
    }
    case DrawCommand::Kind::Text: {
        int px = static_cast<int>(c.size * m.Scale(c.space) + 0.5f);
        TTF_Font* font = m.Font(px);
        if (!font || c.text.empty()) break;
        // Rendered in white so that the colour and alpha modulation below produce exactly the
        // command's colour.
        SDL_Surface* s = TTF_RenderUTF8_Blended(font, c.text.c_str(), SDL_Color{255, 255, 255, 255});
        if (!s) break;
        SDL_Texture* t = SDL_CreateTextureFromSurface(m.renderer, s);
        SDL_SetTextureColorMod(t, col.r, col.g, col.b);
        SDL_SetTextureAlphaMod(t, col.a);
        SDL_FPoint at = m.Map(c.space, c.points[0]);
        // Negative align starts the text at the point, positive ends it there and zero centres it:
        // for x 300 and a width of 100, the left edge is 300, 200 or 250.
        float x = c.align < 0 ? at.x : c.align > 0 ? at.x - s->w : at.x - s->w * 0.5f;
        SDL_FRect dst{x, at.y - s->h * 0.5f, float(s->w), float(s->h)};
        SDL_RenderCopyF(m.renderer, t, nullptr, &dst);
        // Both the texture and the surface belong to this command and are released after the copy.
        SDL_DestroyTexture(t);
        SDL_FreeSurface(s);
        break;
    }
    case DrawCommand::Kind::Sprite: {
        // Until the art library draws it: the sprite's box.
        std::vector<SDL_FPoint> pts;
        // The corners of a unit square around the origin; xf gives them their size, rotation and
        // place.
        for (Vector2 p : {Vector2{-0.5f, -0.5f}, Vector2{0.5f, -0.5f}, Vector2{0.5f, 0.5f}, Vector2{-0.5f, 0.5f}})
            pts.push_back(m.Map(c.space, c.xf.Apply(p)));
        m.Fan(pts, col);
        break;
    }
    }
}
