/*
 * Draws a list of commands by one of two paths, fixed by the constructor: a surface is handed to
 * the soft renderer, while an SDL renderer gets triangles. On the second path shapes are mapped to
 * output pixels in pts, split into triangles by Fill and batched in verts and indices; Flush sends
 * the batch before a text texture is drawn and once more at the end of the frame. DrawFrame paints
 * the background and collects the list, then DrawCommands advances the frame number, by which the
 * text cache tells what is still in use.
 */
#include "platform/backends/sdl/sdl_draw.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <unordered_map>
#include <vector>

#include "platform/backends/sdl/sdl_fonts.h"
#include "platform/backends/sdl/sdl_text_ink.h"
#include "platform/base/log.h"
#include "platform/camera/camera.h"
#include "platform/render/art/art_library.h"
#include "platform/render/output_spaces.h"
#include "platform/render/renderer.h"
#include "platform/render/soft/command_shapes.h"
#include "platform/render/soft/command_walk.h"
#include "platform/render/soft/text_cache.h"

namespace {
constexpr float Fringe = 1.0f;       // output pixels of soft edge around each shape
constexpr int TextCacheLimit = 256;  // textures kept; beyond it, those unused this frame go
// Nor more pixel bytes than this: texts that grow or shrink from frame to frame make a new, often
// large, texture each frame, and hundreds of those would hold more than the whole picture.
constexpr size_t TextCacheBytes = size_t{4} << 20;

SDL_Color ToSdl(Color c) {
    const SoftColour b = CommandShapes::Bytes(c);
    return {b.r, b.g, b.b, b.a};
}

// Compares the turning direction at every corner: one turn against the others makes the outline
// concave. Corners on a straight line have a cross product of 0 and do not count.
bool IsConvex(const std::vector<SoftPoint>& p) {
    const size_t n = p.size();
    int sign = 0;
    for (size_t i = 0; i < n; ++i) {
        const SoftPoint &a = p[i], &b = p[(i + 1) % n], &c = p[(i + 2) % n];
        float cr = (b.x - a.x) * (c.y - b.y) - (b.y - a.y) * (c.x - b.x);
        if (cr == 0) continue;
        int s = cr > 0 ? 1 : -1;
        if (sign == 0)
            sign = s;
        else if (s != sign)
            return false;
    }
    return true;
}

// The surface's pixels as the soft renderer sees them; none when it is not a plain 32-bit one.
PixelImage ImageOf(SDL_Surface* s) {
    PixelImage image;
    if (!s || SDL_MUSTLOCK(s) || s->format->BytesPerPixel != 4) return image;
    image.pixels = static_cast<std::uint32_t*>(s->pixels);
    image.width = s->w;
    image.height = s->h;
    image.pitch = s->pitch;
    image.rShift = s->format->Rshift;
    image.gShift = s->format->Gshift;
    image.bShift = s->format->Bshift;
    // The alpha mask, which is all alpha bits set, serves as the opaque value; a format without
    // alpha gives 0.
    image.opaque = s->format->Amask;
    image.clip = {s->clip_rect.x, s->clip_rect.y, s->clip_rect.w, s->clip_rect.h};
    return image;
}

bool SameImage(const PixelImage& a, const PixelImage& b) {
    return a.pixels == b.pixels && a.width == b.width && a.height == b.height && a.pitch == b.pitch &&
           a.rShift == b.rShift && a.gShift == b.gShift && a.bShift == b.bShift && a.opaque == b.opaque &&
           a.clip.x == b.clip.x && a.clip.y == b.clip.y && a.clip.w == b.clip.w && a.clip.h == b.clip.h;
}

// One rendered line of text. Copies share the texture pointer and nothing is released
// automatically, so an entry leaving the cache has to go through Free.
struct CachedText {
    SDL_Texture* texture = nullptr;
    int w = 0, h = 0;
    long lastUsed = 0;
};
}  // namespace

// State of both paths. When soft is set it does all the drawing, and the renderer, the batch and
// the text cache here stay unused.
struct SdlDraw::Impl {
    SDL_Renderer* renderer = nullptr;
    // Drawing into a memory surface: the soft renderer does it all.
    SDL_Surface* surface = nullptr;
    std::unique_ptr<SoftDraw> soft;
    SdlFonts fonts;
    int outW = 0, outH = 0;
    OutputSpaces spaces;
    std::vector<SDL_Vertex> verts;
    std::vector<int> indices;
    std::vector<SoftPoint> pts;  // scratch: one outline in output pixels
    std::vector<int> tris;       // scratch: its triangles
    std::unordered_map<std::string, CachedText> texts;
    size_t textBytes = 0;  // pixels of every cached text, 4 bytes each
    std::set<std::string> unknownSprites;
    long frame = 0;
    SDL_Rect area{0, 0, 0, 0};
    Stats stats;

    // SDL destroys a renderer's textures along with it, so this has to run while the renderer
    // still exists.
    ~Impl() {
        for (auto& [k, t] : texts) Free(t);
    }
    // Adding and dropping an entry both count with this, which keeps textBytes in step with the
    // cache. A text of 100 by 20 pixels counts as 8000 bytes.
    static size_t TextBytes(const CachedText& t) {
        return static_cast<size_t>(std::max(t.w, 0)) * static_cast<size_t>(std::max(t.h, 0)) * 4;
    }
    static void Free(CachedText& t) {
        if (t.texture) SDL_DestroyTexture(t.texture);
    }

    // The surface may have been given other pixels or another clip rectangle since the last frame.
    void Follow() {
        const PixelImage now = ImageOf(surface);
        if (!SameImage(now, soft->target())) soft->Retarget(now);
    }

    // Anything drawn straight to the renderer must be preceded by this, or the shapes batched
    // earlier would end up on top of it.
    void Flush() {
        if (!indices.empty())
            SDL_RenderGeometry(renderer, nullptr, verts.data(), static_cast<int>(verts.size()), indices.data(),
                               static_cast<int>(indices.size()));
        verts.clear();
        indices.clear();
    }

    // Fills `pts` (output pixels). Triangles come from `given` when the outline is art, else from a
    // fan for convex outlines or ear clipping for the rest.
    void Fill(SDL_Color col, const std::vector<int>* given) {
        const size_t n = pts.size();
        if (n < 3 || col.a == 0) return;
        ++stats.shapes;
        // Triangle indices count from the outline's own first point; base shifts them to where
        // those points sit in the batch.
        const int base = static_cast<int>(verts.size());
        for (const SoftPoint& p : pts) verts.push_back({{p.x, p.y}, col, {0, 0}});
        const std::vector<int>* t = given;
        if (!t) {
            tris.clear();
            if (IsConvex(pts)) {
                // A fan around point 0 gives n - 2 triangles: four corners become 0,1,2 and 0,2,3.
                for (size_t i = 1; i + 1 < n; ++i) tris.insert(tris.end(), {0, int(i), int(i + 1)});
            } else {
                std::vector<Vector2> v;
                v.reserve(n);
                for (const SoftPoint& p : pts) v.push_back({p.x, p.y});
                tris = ArtGeometry::Triangulate(v);
            }
            t = &tris;
        }
        for (int i : *t) indices.push_back(base + i);
        stats.triangles += static_cast<int>(t->size() / 3);
        // The fringe: a ring pushed one pixel outwards, fading to transparent.
        float doubledArea = 0;
        // The shoelace sum is twice the signed area, and its sign tells which way the outline
        // winds. That decides which side of an edge is outside; with no area there is no outside,
        // hence no fringe.
        for (size_t i = 0; i < n; ++i) doubledArea += pts[i].x * pts[(i + 1) % n].y - pts[(i + 1) % n].x * pts[i].y;
        if (doubledArea == 0) return;
        const float sign = doubledArea > 0 ? 1.0f : -1.0f;
        SDL_Color clear = col;
        clear.a = 0;
        const int ring = static_cast<int>(verts.size());
        for (size_t i = 0; i < n; ++i) {
            const SoftPoint &a = pts[(i + n - 1) % n], &b = pts[i], &c = pts[(i + 1) % n];
            // Unit normal of an edge, pointing out of the shape. For the square (0,0), (10,0),
            // (10,10), (0,10) the sum is 200, so sign is 1 and the first edge gets (0,-1), away
            // from the square. Two equal points give a zero normal instead of a division by zero.
            auto normal = [&](SoftPoint p, SoftPoint q) {
                float dx = q.x - p.x, dy = q.y - p.y, len = std::sqrt(dx * dx + dy * dy);
                return len > 0 ? SDL_FPoint{dy / len * sign, -dx / len * sign} : SDL_FPoint{0, 0};
            };
            SDL_FPoint n1 = normal(a, b), n2 = normal(b, c), m{n1.x + n2.x, n1.y + n2.y};
            // Where the outline folds back on itself the two normals cancel out and have no usable
            // mean, so the second one is taken.
            float len = std::sqrt(m.x * m.x + m.y * m.y);
            if (len < 1e-4f)
                m = n2;
            else {
                m = {m.x / len, m.y / len};
                // k is the cosine between the corner's direction and the edge normal; dividing by
                // it keeps the fringe a full pixel wide along both edges. A right angle has k =
                // 0.707 and moves the corner by (1,1). The floor of 0.5 stops sharp corners from
                // shooting out more than two pixels.
                float k = std::max(0.5f, m.x * n2.x + m.y * n2.y);
                m = {m.x / k, m.y / k};
            }
            verts.push_back({{b.x + m.x * Fringe, b.y + m.y * Fringe}, clear, {0, 0}});
        }
        for (size_t i = 0; i < n; ++i) {
            int i0 = base + int(i), i1 = base + int((i + 1) % n), o0 = ring + int(i), o1 = ring + int((i + 1) % n);
            // Two triangles per edge join the outline to the ring. The colour's alpha runs from
            // full at the inner points to 0 at the outer ones, which makes the soft edge.
            indices.insert(indices.end(), {i0, i1, o1, i0, o1, o0});
        }
        stats.triangles += static_cast<int>(n * 2);
    }

    void Sprite(const DrawCommand& c) {
        CommandWalk::Sprite(
            c, spaces, unknownSprites,
            [&](const Affine2& m, const std::vector<Vector2>& points, SoftColour col, const ArtShape* whole) {
                // Ready triangles refer to the outline's points by position, so pts has to hold
                // those same points in the same order. Without them Fill works out its own.
                CommandShapes::MapInto(m, points, pts);
                Fill({col.r, col.g, col.b, col.a}, whole ? &whole->triangles : nullptr);
            });
    }

    // Gives the texture for a text at one pixel size, rendering it on first use. Null means the
    // font, the rendering or the texture failed; nothing is cached then, so the next use tries
    // again.
    CachedText* TextTexture(const std::string& text, int px) {
        const std::string key = TextCache::Key(text, px);
        if (CachedText* kept = TextCache::Find(texts, key, frame)) return kept;
        TTF_Font* font = fonts.Get(px);
        if (!font) return nullptr;
        // White glyphs: colour and alpha are applied as modulation, so one texture serves every tint
        // and a fading label does not fill the cache with copies.
        SDL_Surface* s = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
        if (!s) return nullptr;
        CachedText entry{nullptr, s->w, s->h, frame};
        entry.texture = SDL_CreateTextureFromSurface(renderer, s);
        SDL_FreeSurface(s);
        if (!entry.texture) return nullptr;
        SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
        ++stats.textRendered;
        textBytes += TextBytes(entry);
        // The map keeps its elements in place as it grows, so the pointer stays good until the
        // entry is dropped, which happens only after the frame's drawing.
        return &(texts[key] = entry);
    }

    void Text(const DrawCommand& c) {
        const CommandWalk::TextAnchor a = CommandWalk::Anchor(c, spaces);
        // Leaving before the flush means a text with no size does not split the batch.
        if (a.px == 0) return;
        Flush();  // keeps painter's order between the batched shapes and this texture
        const SDL_Color col = ToSdl(c.color);
        // The first callable supplies a line's texture and size, leaving w and h alone on failure;
        // the second draws that texture into the rectangle it is given.
        CommandWalk::Text(
            c, a, fonts.LineSkip(a.px), SdlFonts::MaxPixels,
            [&](const std::string& line, int px, int& w, int& h) {
                CachedText* t = TextTexture(line, px);
                if (t) w = t->w, h = t->h;
                return t;
            },
            [&](const CachedText& t, float x, float y, float w, float h) {
                const SDL_FRect dst{x, y, w, h};
                // The texture is shared by every label with the same text and size, so the tint
                // and alpha left by the previous one must be replaced on each draw.
                SDL_SetTextureColorMod(t.texture, col.r, col.g, col.b);
                SDL_SetTextureAlphaMod(t.texture, col.a);
                SDL_RenderCopyF(renderer, t.texture, nullptr, &dst);
            });
    }

    void TrimTextCache() {
        // Passing either limit starts a trim. A single text of 1024 by 1024 pixels already fills
        // the byte limit, and since entries used this frame are kept, the cache can stay above it.
        if (static_cast<int>(texts.size()) <= TextCacheLimit && textBytes <= TextCacheBytes) return;
        TextCache::DropUnused(texts, frame, [&](CachedText& t) {
            textBytes -= TextBytes(t);
            Free(t);
        });
    }

    // Settles the output size and coordinate spaces for the frame. It has to precede DrawRange,
    // which maps every shape through spaces.
    void Begin(const Camera* camera) {
        if (area.w > 0 && area.h > 0) {
            // The viewport moves the origin to the area's corner, so shapes are mapped as if the
            // area were the whole output.
            SDL_RenderSetViewport(renderer, &area);
            outW = area.w;
            outH = area.h;
        } else {
            SDL_RenderSetViewport(renderer, nullptr);
            SDL_GetRendererOutputSize(renderer, &outW, &outH);
        }
        spaces = OutputSpaces::For(camera, outW, outH);
        // Counters start over with each frame; textCached is left out because DrawCommands sets it
        // at the end.
        stats.commands = stats.shapes = stats.rowsHidden = stats.triangles = stats.textRendered = 0;
    }

    // Goes through the commands in the list's order, later ones covering earlier ones. Each
    // outline is built in the shared pts and must be filled before the next command overwrites it.
    void DrawRange(const CommandsInOrder& commands) {
        for (const DrawCommand& c : commands) {
            ++stats.commands;
            switch (c.kind) {
                case DrawCommand::Kind::Polygon:
                    CommandShapes::MapInto(spaces.Of(c.space), c.points, pts);
                    Fill(ToSdl(c.color), nullptr);
                    break;
                case DrawCommand::Kind::Circle:
                    if (!c.points.empty()) {
                        CommandShapes::Circle(c, spaces, pts);
                        Fill(ToSdl(c.color), nullptr);
                    }
                    break;
                case DrawCommand::Kind::Line:
                    // Line reports whether there is anything to fill and supplies the colour to
                    // use, which is why col is passed on and not c.color.
                    if (Color col; CommandShapes::Line(c, spaces, pts, col)) Fill(ToSdl(col), nullptr);
                    break;
                case DrawCommand::Kind::Text:
                    Text(c);
                    break;
                case DrawCommand::Kind::Sprite:
                    Sprite(c);
                    break;
            }
        }
    }
};

SdlDraw::SdlDraw(SDL_Renderer* renderer) : impl_(std::make_unique<Impl>()) {
    impl_->renderer = renderer;
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
}

// The soft renderer and its text ink both draw into the caller's surface, which is not owned here
// and must outlive this object.
SdlDraw::SdlDraw(SDL_Surface* surface) : impl_(std::make_unique<Impl>()) {
    impl_->surface = surface;
    impl_->soft = std::make_unique<SoftDraw>(ImageOf(surface), std::make_unique<SdlTextInk>(surface));
}

SdlDraw::~SdlDraw() = default;

const SdlDraw::Stats& SdlDraw::stats() const { return impl_->soft ? impl_->soft->stats() : impl_->stats; }

// A width or height of 0 or less means the whole output. The soft path does not read the area.
void SdlDraw::SetArea(int x, int y, int w, int h) { impl_->area = {x, y, w, h}; }

void SdlDraw::DrawFrame() {
    if (impl_->soft) {
        impl_->Follow();
        return impl_->soft->DrawFrame();
    }
    SDL_Renderer* r = impl_->renderer;
    const Camera* camera = Camera::main();
    SDL_Color bg = ToSdl(camera ? camera->backgroundColor : Color::black());
    // Begin leaves the viewport on the area, and fill rectangles are relative to it. Without this
    // reset an area at x = 100 would be painted from x = 200 on the next frame.
    SDL_RenderSetViewport(r, nullptr);
    // A clear ignores the viewport and covers the whole target, so with an area set everything
    // turns black first and only the area gets the background colour.
    if (impl_->area.w > 0 && impl_->area.h > 0) {
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        SDL_RenderClear(r);
        SDL_SetRenderDrawColor(r, bg.r, bg.g, bg.b, 255);
        SDL_RenderFillRect(r, &impl_->area);
    } else {
        SDL_SetRenderDrawColor(r, bg.r, bg.g, bg.b, 255);
        SDL_RenderClear(r);
    }
    static DrawList list;  // keeps its capacity from frame to frame
    Renderer::CollectFrame(list);
    DrawCommands(list, camera);
}

// This and SetThreads matter only to the soft path; with an SDL renderer they do nothing.
void SdlDraw::SetReferencePath(bool reference) {
    if (impl_->soft) impl_->soft->SetReferencePath(reference);
}

void SdlDraw::SetThreads(int threads) {
    if (impl_->soft) impl_->soft->SetThreads(threads);
}

void SdlDraw::DrawCommands(const DrawList& list, const Camera* camera) {
    Impl& m = *impl_;
    if (m.soft) {
        m.Follow();
        return m.soft->DrawCommands(list, camera);
    }
    // Advancing the number first makes texts last used in the previous frame count as unused until
    // they are drawn again.
    ++m.frame;
    m.Begin(camera);
    // Untextured triangles blend by this renderer-wide setting, which other drawing may have
    // changed since the last frame; without blending the fringe's fade would be lost.
    SDL_SetRenderDrawBlendMode(m.renderer, SDL_BLENDMODE_BLEND);
    m.DrawRange(list.commands());
    // Shapes that follow the last text are still waiting in the batch and would not appear without
    // this.
    m.Flush();
    m.TrimTextCache();
    m.stats.textCached = static_cast<int>(m.texts.size());
}
