#include "platform/backends/sdl/sdl_draw.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <set>
#include <unordered_map>
#include <vector>

#include "platform/app/screen.h"
#include "platform/backends/sdl/sdl_band_pool.h"
#include "platform/backends/sdl/sdl_fonts.h"
#include "platform/backends/sdl/sdl_soft_raster.h"
#include "platform/base/log.h"
#include "platform/camera/camera.h"
#include "platform/render/art/art_library.h"
#include "platform/render/renderer.h"
#include "platform/time/time.h"
#include "platform/ui/canvas_metrics.h"

namespace {
constexpr float Fringe = 1.0f;       // output pixels of soft edge around each shape
constexpr int TextCacheLimit = 256;  // textures kept; beyond it, those unused this frame go
// Nor more pixel bytes than this: texts that grow or shrink from frame to frame make a new, often
// large, texture each frame, and hundreds of those would hold more than the whole picture.
constexpr size_t TextCacheBytes = size_t{4} << 20;
constexpr int MaxThreads = 4;  // bands drawn side by side, at most (the machine may be shared)
constexpr int BandsPerThread = 3;

Uint8 Byte(float v) { return static_cast<Uint8>(Mathf::Clamp01(v) * 255.0f + 0.5f); }
SDL_Color ToSdl(Color c) { return {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)}; }
Color Mul(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

bool IsConvex(const std::vector<SDL_FPoint>& p) {
    const size_t n = p.size();
    int sign = 0;
    for (size_t i = 0; i < n; ++i) {
        const SDL_FPoint &a = p[i], &b = p[(i + 1) % n], &c = p[(i + 2) % n];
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

bool Same(const Affine2& a, const Affine2& b) {
    return a.a == b.a && a.b == b.b && a.c == b.c && a.d == b.d && a.tx == b.tx && a.ty == b.ty;
}
bool Same(Color a, Color b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

// Whether two commands draw the same pixels (layer and order only sort, so they do not count).
bool Same(const DrawCommand& a, const DrawCommand& b) {
    if (a.kind != b.kind || a.space != b.space || !Same(a.color, b.color) || a.radius != b.radius ||
        a.width != b.width || a.size != b.size || a.align != b.align || !Same(a.xf, b.xf) || a.fill.x != b.fill.x ||
        a.fill.y != b.fill.y || a.points.size() != b.points.size() || a.text != b.text)
        return false;
    for (size_t i = 0; i < a.points.size(); ++i)
        if (a.points[i].x != b.points[i].x || a.points[i].y != b.points[i].y) return false;
    return true;
}

// How the commands are seen: the same commands give the same pixels only through the same view.
struct View {
    Affine2 world, canvas;
    SDL_Color background{0, 0, 0, 0};
    int w = 0, h = 0;
    bool operator==(const View& o) const {
        return w == o.w && h == o.h && Same(world, o.world) && Same(canvas, o.canvas) &&
               background.r == o.background.r && background.g == o.background.g && background.b == o.background.b;
    }
};

// The output as it stood after a frame's first `commands.size()` commands (the static backdrop),
// kept so a later frame that starts with the same commands, seen the same way, starts from it.
struct Backdrop {
    View view;
    std::vector<DrawCommand> commands;  // empty: nothing kept
    std::vector<Uint32> pixels;         // rows packed, without the surface's row padding
};

// One fill or text of the range being drawn, held back until every later shape is known, so the
// rows a later opaque shape paints over can be left out.
struct Job {
    size_t first = 0, count = 0;  // outline points in the frame's point store
    SDL_Color colour{0, 0, 0, 0};
    const DrawCommand* text = nullptr;  // a text instead of a fill
    float top = 0, bottom = 0;          // rows it reaches (a fill with finite points)
    float left = 0, right = 0;          // and columns
    // A drawing's outline still to be placed (by `xf`) into its points, with its reach.
    const std::vector<Vector2>* source = nullptr;
    Affine2 xf;
};

// Art outline points to output pixels. The one place that does it, so that a shape placed by any
// path, on any thread, gets the very same points.
void MapPoints(const Affine2& m, const Vector2* src, size_t n, SDL_FPoint* out) {
    for (size_t i = 0; i < n; ++i) {
        const Vector2 q = m.Apply(src[i]);
        out[i] = {q.x, q.y};
    }
}

// Places a held-back outline and works out its reach.
void Place(Job& j, SDL_FPoint* out) {
    MapPoints(j.xf, j.source->data(), j.count, out);
    j.top = j.bottom = out[0].y;
    j.left = j.right = out[0].x;
    for (size_t i = 1; i < j.count; ++i) {
        j.top = std::min(j.top, out[i].y);
        j.bottom = std::max(j.bottom, out[i].y);
        j.left = std::min(j.left, out[i].x);
        j.right = std::max(j.right, out[i].x);
    }
}

// One horizontal band of a memory surface and what drawing it needs of its own, so bands can be
// drawn side by side on different threads: the rows of each shape that later shapes paint over are
// found per row, so a band decides for its rows exactly what the whole picture would.
struct Band {
    int top = 0, bottom = 0;  // rows [top, bottom)
    CoverMask cover;
    std::vector<std::uint8_t> hidden;  // hidden rows of every fill, one after another
    struct Rows {
        size_t job = 0;  // its index among the range's jobs
        size_t at = 0;
        int top = 0, count = 0;
        bool all = false;  // every row it has in the band is hidden
    };
    std::vector<Rows> rows;  // per fill reaching the band, in painting order
    size_t next = 0;         // the first of them not drawn yet
    int rowsHidden = 0;
};

// Whether a fill lies wholly above or below a band (the filler's box reaches a row further down).
bool OutOf(const Job& j, const Band& b) {
    return j.bottom + 2 < static_cast<float>(b.top) || j.top > static_cast<float>(b.bottom) + 1;
}

struct CachedText {
    SDL_Texture* texture = nullptr;  // drawing through a renderer
    SDL_Surface* surface = nullptr;  // drawing into a surface
    int w = 0, h = 0;
    long lastUsed = 0;
};
}  // namespace

struct SdlDraw::Impl {
    SDL_Renderer* renderer = nullptr;
    SDL_Surface* surface = nullptr;
    std::unique_ptr<SoftRaster> raster;
    SdlFonts fonts;
    int outW = 0, outH = 0;
    Affine2 world, canvas;  // space -> output pixels (origin top left)
    float worldScale = 1, canvasScale = 1;
    std::vector<SDL_Vertex> verts;
    std::vector<int> indices;
    std::vector<SDL_FPoint> pts;  // scratch: one outline in output pixels
    std::vector<int> tris;        // scratch: its triangles
    std::unordered_map<std::string, CachedText> texts;
    size_t textBytes = 0;  // pixels of every cached text, 4 bytes each
    std::set<std::string> unknownSprites;
    long frame = 0;
    SDL_Rect area{0, 0, 0, 0};
    Stats stats;
    bool reference = false;  // every command drawn every frame, pixel by pixel
    Backdrop backdrop;       // valid when it holds commands
    View previous;           // the last frame's view; its commands are the other list
    DrawList lists[2];       // this frame's and the last one's, alternating
    int current = 0;
    long lastDrawn = -2;  // game frame of the last frame drawn
    // Fills and texts held back while a range is gathered (memory surfaces, fast path).
    bool gathering = false;
    bool placeLater = false;  // some gathered jobs still have outlines to place
    std::vector<Job> jobs;
    std::vector<SDL_FPoint> jobPoints;
    std::unique_ptr<BandPool> pool;  // made on first use
    int threads = 0;                 // 0: as many as BandPool::Usable allows
    std::vector<Band> bands;
    std::vector<std::unique_ptr<SoftRaster>> rasters;  // per thread: scratch of whatever band it draws
    std::vector<double> rowWork;                       // scratch: estimated cost per row, to split the bands evenly

    void DrawJobs();
    void SplitBands();
    void CullBand(Band& b);
    void DrawBand(Band& b, SoftRaster& filler, size_t from, size_t to);

    void DrawRange(const std::vector<DrawCommand>& commands, size_t from, size_t to);
    void DrawSurfaceFrame(const Camera* camera, SDL_Color bg);
    void CopyRows(Uint32* to, bool toSurface, int top = 0, int bottom = -1);
    Uint32* startFrom = nullptr;  // packed rows the next gathered range starts from

    ~Impl() {
        for (auto& [k, t] : texts) Free(t);
    }
    static size_t TextBytes(const CachedText& t) {
        return static_cast<size_t>(std::max(t.w, 0)) * static_cast<size_t>(std::max(t.h, 0)) * 4;
    }
    static void Free(CachedText& t) {
        if (t.texture) SDL_DestroyTexture(t.texture);
        if (t.surface) SDL_FreeSurface(t.surface);
    }

    void Flush() {
        if (renderer && !indices.empty())
            SDL_RenderGeometry(renderer, nullptr, verts.data(), static_cast<int>(verts.size()), indices.data(),
                               static_cast<int>(indices.size()));
        verts.clear();
        indices.clear();
    }

    const Affine2& Space(DrawSpace s) const { return s == DrawSpace::World ? world : canvas; }
    float ScaleOf(DrawSpace s) const { return s == DrawSpace::World ? worldScale : canvasScale; }

    // Fills `pts` (output pixels). Triangles come from `given` when the outline is art, else from a
    // fan for convex outlines or ear clipping for the rest.
    void Fill(SDL_Color col, const std::vector<int>* given) {
        const size_t n = pts.size();
        if (n < 3 || col.a == 0) return;
        ++stats.shapes;
        if (raster && gathering) {
            Job j;
            j.first = jobPoints.size();
            j.count = n;
            j.colour = col;
            j.top = j.bottom = pts[0].y;
            j.left = j.right = pts[0].x;
            for (const SDL_FPoint& p : pts) {
                j.top = std::min(j.top, p.y);
                j.bottom = std::max(j.bottom, p.y);
                j.left = std::min(j.left, p.x);
                j.right = std::max(j.right, p.x);
            }
            jobPoints.insert(jobPoints.end(), pts.begin(), pts.end());
            jobs.push_back(j);
            return;
        }
        if (raster) return raster->Fill(pts, col);
        const int base = static_cast<int>(verts.size());
        for (const SDL_FPoint& p : pts) verts.push_back({p, col, {0, 0}});
        const std::vector<int>* t = given;
        if (!t) {
            tris.clear();
            if (IsConvex(pts)) {
                for (size_t i = 1; i + 1 < n; ++i) tris.insert(tris.end(), {0, int(i), int(i + 1)});
            } else {
                std::vector<Vector2> v;
                v.reserve(n);
                for (const SDL_FPoint& p : pts) v.push_back({p.x, p.y});
                tris = ArtGeometry::Triangulate(v);
            }
            t = &tris;
        }
        for (int i : *t) indices.push_back(base + i);
        stats.triangles += static_cast<int>(t->size() / 3);
        // The fringe: a ring pushed one pixel outwards, fading to transparent.
        float area = 0;
        for (size_t i = 0; i < n; ++i) area += pts[i].x * pts[(i + 1) % n].y - pts[(i + 1) % n].x * pts[i].y;
        if (area == 0) return;
        const float sign = area > 0 ? 1.0f : -1.0f;
        SDL_Color clear = col;
        clear.a = 0;
        const int ring = static_cast<int>(verts.size());
        for (size_t i = 0; i < n; ++i) {
            const SDL_FPoint &a = pts[(i + n - 1) % n], &b = pts[i], &c = pts[(i + 1) % n];
            auto normal = [&](SDL_FPoint p, SDL_FPoint q) {
                float dx = q.x - p.x, dy = q.y - p.y, len = std::sqrt(dx * dx + dy * dy);
                return len > 0 ? SDL_FPoint{dy / len * sign, -dx / len * sign} : SDL_FPoint{0, 0};
            };
            SDL_FPoint n1 = normal(a, b), n2 = normal(b, c), m{n1.x + n2.x, n1.y + n2.y};
            float len = std::sqrt(m.x * m.x + m.y * m.y);
            if (len < 1e-4f)
                m = n2;
            else {
                m = {m.x / len, m.y / len};
                float k = std::max(0.5f, m.x * n2.x + m.y * n2.y);
                m = {m.x / k, m.y / k};
            }
            verts.push_back({{b.x + m.x * Fringe, b.y + m.y * Fringe}, clear, {0, 0}});
        }
        for (size_t i = 0; i < n; ++i) {
            int i0 = base + int(i), i1 = base + int((i + 1) % n), o0 = ring + int(i), o1 = ring + int((i + 1) % n);
            indices.insert(indices.end(), {i0, i1, o1, i0, o1, o0});
        }
        stats.triangles += static_cast<int>(n * 2);
    }

    void MapInto(const Affine2& m, const std::vector<Vector2>& src) {
        pts.resize(src.size());
        MapPoints(m, src.data(), src.size(), pts.data());
    }

    void Sprite(const DrawCommand& c) {
        const Affine2 m = Space(c.space) * c.xf;
        const ArtDrawing* d = ArtLibrary::Find(c.text);
        if (!d) {
            if (unknownSprites.insert(c.text).second)
                Log::Warning("no drawing named \"" + c.text + "\" in the art library; drawn as a box");
            MapInto(m, {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}});
            Fill(ToSdl(c.color), nullptr);
            return;
        }
        if (c.fill.x <= 0 || c.fill.y <= 0) return;
        const bool clip = c.fill.x < 1 || c.fill.y < 1;
        const Vector2 lo{-0.5f, -0.5f}, hi{-0.5f + std::min(1.0f, c.fill.x), -0.5f + std::min(1.0f, c.fill.y)};
        for (const ArtShape& s : d->shapes) {
            SDL_Color col = ToSdl(Mul(s.color, c.color));
            if (col.a == 0) continue;
            if (clip) {
                MapInto(m, ArtGeometry::ClipToBox(s.points, lo, hi));
                Fill(col, nullptr);
            } else if (raster && gathering) {
                // Placed later, side by side with the other shapes of the range.
                if (s.points.size() < 3) continue;
                ++stats.shapes;
                Job j;
                j.first = jobPoints.size();
                j.count = s.points.size();
                j.colour = col;
                j.source = &s.points;
                j.xf = m;
                jobPoints.resize(jobPoints.size() + j.count);
                jobs.push_back(j);
                placeLater = true;
            } else {
                MapInto(m, s.points);
                Fill(col, &s.triangles);
            }
        }
    }

    void Circle(const DrawCommand& c) {
        const Affine2& m = Space(c.space);
        float px = c.radius * ScaleOf(c.space);
        int n = static_cast<int>(Mathf::Clamp(px * 0.8f, 16.0f, 128.0f));  // segments: round at any size
        pts.clear();
        Vector2 o = c.points[0];
        for (int i = 0; i < n; ++i) {
            float a = i * 2 * Mathf::PI / n;
            Vector2 q = m.Apply({o.x + std::cos(a) * c.radius, o.y + std::sin(a) * c.radius});
            pts.push_back({q.x, q.y});
        }
        Fill(ToSdl(c.color), nullptr);
    }

    void Line(const DrawCommand& c) {
        if (c.points.size() < 2) return;
        const Affine2& m = Space(c.space);
        Vector2 a = m.Apply(c.points[0]), b = m.Apply(c.points[1]), d = b - a;
        float len = d.magnitude();
        if (len <= 0) return;
        // Hairlines stay one pixel wide and fade instead of breaking up.
        float w = c.width * ScaleOf(c.space);
        Color col = c.color;
        if (w < 1) {
            col.a *= std::max(w, 0.0f);
            w = 1;
        }
        Vector2 n{-d.y / len * w * 0.5f, d.x / len * w * 0.5f};
        pts = {{a.x + n.x, a.y + n.y}, {b.x + n.x, b.y + n.y}, {b.x - n.x, b.y - n.y}, {a.x - n.x, a.y - n.y}};
        Fill(ToSdl(col), nullptr);
    }

    CachedText* TextTexture(const std::string& text, int px) {
        std::string key = text;
        key += '\x1f';
        key += std::to_string(px);
        auto it = texts.find(key);
        if (it != texts.end()) {
            it->second.lastUsed = frame;
            return &it->second;
        }
        TTF_Font* font = fonts.Get(px);
        if (!font) return nullptr;
        // White glyphs: colour and alpha are applied as modulation, so one texture serves every tint
        // and a fading label does not fill the cache with copies.
        SDL_Surface* s = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
        if (!s) return nullptr;
        CachedText entry{nullptr, nullptr, s->w, s->h, frame};
        if (renderer) {
            entry.texture = SDL_CreateTextureFromSurface(renderer, s);
            SDL_FreeSurface(s);
            if (!entry.texture) return nullptr;
            SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
        } else {
            entry.surface = s;
            SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_BLEND);
        }
        ++stats.textRendered;
        textBytes += TextBytes(entry);
        return &(texts[key] = entry);
    }

    void Text(const DrawCommand& c) {
        if (c.text.empty() || c.color.a <= 0 || c.points.empty()) return;
        const float size = c.size * ScaleOf(c.space);
        if (!(size >= 2) || size > 8192) return;  // unreadably small, absurdly large, or not a number
        const int px = static_cast<int>(size + 0.5f);
        Flush();  // keeps painter's order between the batched shapes and this texture
        Vector2 at = Space(c.space).Apply(c.points[0]);
        if (!(std::fabs(at.x) < 1e6f && std::fabs(at.y) < 1e6f)) return;
        // One texture per line; lines are centred as a block on the anchor point.
        std::vector<std::string> lines;
        size_t start = 0;
        while (true) {
            size_t nl = c.text.find('\n', start);
            lines.push_back(c.text.substr(start, nl == std::string::npos ? std::string::npos : nl - start));
            if (nl == std::string::npos) break;
            start = nl + 1;
        }
        SDL_Color col = ToSdl(c.color);
        float lineHeight = static_cast<float>(std::max(1, fonts.LineSkip(px)));
        float y = at.y - lineHeight * static_cast<float>(lines.size()) * 0.5f;
        for (const std::string& line : lines) {
            if (!line.empty())
                if (CachedText* t = TextTexture(line, std::min(px, SdlFonts::MaxPixels))) {
                    float k = px > SdlFonts::MaxPixels ? float(px) / SdlFonts::MaxPixels : 1.0f;
                    float w = t->w * k, h = t->h * k;
                    float x = c.align < 0 ? at.x : c.align > 0 ? at.x - w : at.x - w * 0.5f;
                    SDL_FRect dst{x, y + (lineHeight - h) * 0.5f, w, h};
                    if (t->texture) {
                        SDL_SetTextureColorMod(t->texture, col.r, col.g, col.b);
                        SDL_SetTextureAlphaMod(t->texture, col.a);
                        SDL_RenderCopyF(renderer, t->texture, nullptr, &dst);
                    } else {
                        SDL_SetSurfaceColorMod(t->surface, col.r, col.g, col.b);
                        SDL_SetSurfaceAlphaMod(t->surface, col.a);
                        SDL_Rect r{static_cast<int>(std::lround(dst.x)), static_cast<int>(std::lround(dst.y)),
                                   static_cast<int>(std::lround(w)), static_cast<int>(std::lround(h))};
                        if (k == 1.0f)
                            SDL_BlitSurface(t->surface, nullptr, surface, &r);
                        else
                            SDL_BlitScaled(t->surface, nullptr, surface, &r);
                    }
                }
            y += lineHeight;
        }
    }

    void TrimTextCache() {
        if (static_cast<int>(texts.size()) <= TextCacheLimit && textBytes <= TextCacheBytes) return;
        for (auto it = texts.begin(); it != texts.end();) {
            if (it->second.lastUsed < frame) {
                textBytes -= TextBytes(it->second);
                Free(it->second);
                it = texts.erase(it);
            } else {
                ++it;
            }
        }
    }

    void Begin(const Camera* camera) {
        if (surface) {
            outW = surface->w;
            outH = surface->h;
        } else if (area.w > 0 && area.h > 0) {
            SDL_RenderSetViewport(renderer, &area);
            outW = area.w;
            outH = area.h;
        } else {
            SDL_RenderSetViewport(renderer, nullptr);
            SDL_GetRendererOutputSize(renderer, &outW, &outH);
        }
        const float sw = static_cast<float>(std::max(1, Screen::width())),
                    sh = static_cast<float>(std::max(1, Screen::height()));
        const float kx = outW / sw, ky = outH / sh;
        // Screen pixels (origin bottom left) to output pixels (origin top left; high-DPI outputs
        // have more pixels than the screen size).
        auto out = [&](Vector3 s) { return Vector2{s.x * kx, outH - s.y * ky}; };
        if (camera) {
            Vector2 o = out(camera->WorldToScreenPoint({0, 0, 0}));
            Vector2 ex = out(camera->WorldToScreenPoint({1, 0, 0})) - o,
                    ey = out(camera->WorldToScreenPoint({0, 1, 0})) - o;
            world = {ex.x, ex.y, ey.x, ey.y, o.x, o.y};
            worldScale = ex.magnitude();
        } else {
            world = {kx, 0, 0, -ky, 0, static_cast<float>(outH)};
            worldScale = kx;
        }
        canvasScale = CanvasMetrics::ScaleFactor() * ky;
        canvas = {canvasScale, 0, 0, -canvasScale, 0, static_cast<float>(outH)};
        stats.commands = stats.shapes = stats.rowsHidden = stats.triangles = stats.textRendered = 0;
    }
};

SdlDraw::SdlDraw(SDL_Renderer* renderer) : impl_(std::make_unique<Impl>()) {
    impl_->renderer = renderer;
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
}

SdlDraw::SdlDraw(SDL_Surface* surface) : impl_(std::make_unique<Impl>()) {
    impl_->surface = surface;
    impl_->raster = std::make_unique<SoftRaster>(surface);
}

SdlDraw::~SdlDraw() = default;

const SdlDraw::Stats& SdlDraw::stats() const { return impl_->stats; }

void SdlDraw::SetArea(int x, int y, int w, int h) { impl_->area = {x, y, w, h}; }

void SdlDraw::DrawFrame() {
    SDL_Renderer* r = impl_->renderer;
    const Camera* camera = Camera::main();
    SDL_Color bg = ToSdl(camera ? camera->backgroundColor : Color::black());
    if (impl_->surface) {
        if (SDL_MUSTLOCK(impl_->surface) == 0 && impl_->surface->format->BytesPerPixel == 4)
            return impl_->DrawSurfaceFrame(camera, bg);
        SDL_FillRect(impl_->surface, nullptr, SDL_MapRGB(impl_->surface->format, bg.r, bg.g, bg.b));
    } else if (SDL_RenderSetViewport(r, nullptr); impl_->area.w > 0 && impl_->area.h > 0) {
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

void SdlDraw::SetReferencePath(bool reference) {
    impl_->reference = reference;
    impl_->backdrop.commands.clear();
    if (impl_->raster) impl_->raster->SetPlain(reference);
}

void SdlDraw::SetThreads(int threads) {
    impl_->threads = std::max(0, threads);
    impl_->pool.reset();
}

void SdlDraw::DrawCommands(const DrawList& list, const Camera* camera) {
    Impl& m = *impl_;
    ++m.frame;
    m.Begin(camera);
    if (m.renderer) SDL_SetRenderDrawBlendMode(m.renderer, SDL_BLENDMODE_BLEND);
    m.DrawRange(list.commands(), 0, list.commands().size());
    m.Flush();
    m.TrimTextCache();
    m.stats.textCached = static_cast<int>(m.texts.size());
}

void SdlDraw::Impl::DrawRange(const std::vector<DrawCommand>& commands, size_t from, size_t to) {
    gathering = raster && !reference;
    placeLater = false;
    if (gathering) {
        jobs.clear();
        jobPoints.clear();
    }
    for (size_t i = from; i < to; ++i) {
        const DrawCommand& c = commands[i];
        ++stats.commands;
        switch (c.kind) {
            case DrawCommand::Kind::Polygon:
                MapInto(Space(c.space), c.points);
                Fill(ToSdl(c.color), nullptr);
                break;
            case DrawCommand::Kind::Circle:
                if (!c.points.empty()) Circle(c);
                break;
            case DrawCommand::Kind::Line:
                Line(c);
                break;
            case DrawCommand::Kind::Text:
                if (gathering) {
                    Job j;
                    j.text = &c;
                    jobs.push_back(j);
                } else {
                    Text(c);
                }
                break;
            case DrawCommand::Kind::Sprite:
                Sprite(c);
                break;
        }
    }
    if (gathering) {
        gathering = false;
        DrawJobs();
    }
}

// The gathered range, band by band (side by side when there are threads). Back to front, each
// shape learns which of its rows later opaque shapes paint over; then, in painting order, each is
// drawn without them. Texts are drawn between the bands' turns, by this thread, in their place.
void SdlDraw::Impl::DrawJobs() {
    if (!pool) {
        pool = std::make_unique<BandPool>(threads > 0 ? threads : BandPool::Usable(MaxThreads));
        rasters.clear();
        for (int i = 0; i < pool->threads(); ++i) rasters.push_back(std::make_unique<SoftRaster>(surface));
    }
    if (placeLater) {
        const int parts = pool->threads();
        pool->Run(parts, [&](int part, int) {
            const size_t lo = jobs.size() * static_cast<size_t>(part) / static_cast<size_t>(parts);
            const size_t hi = jobs.size() * static_cast<size_t>(part + 1) / static_cast<size_t>(parts);
            for (size_t k = lo; k < hi; ++k)
                if (jobs[k].source) Place(jobs[k], jobPoints.data() + jobs[k].first);
        });
    }
    SplitBands();
    size_t from = 0;
    bool first = true;
    while (true) {
        size_t to = from;
        while (to < jobs.size() && !jobs[to].text) ++to;
        pool->Run(static_cast<int>(bands.size()), [&](int i, int thread) {
            Band& b = bands[static_cast<size_t>(i)];
            SoftRaster& filler = *rasters[static_cast<size_t>(thread)];
            if (b.top >= b.bottom) return;
            if (first && startFrom) CopyRows(startFrom, true, b.top, b.bottom);
            if (first) CullBand(b);
            DrawBand(b, filler, from, to);
        });
        first = false;
        if (to == jobs.size()) break;
        Text(*jobs[to].text);
        from = to + 1;
    }
    startFrom = nullptr;
    for (const Band& b : bands) stats.rowsHidden += b.rowsHidden;
}

// Bands of about equal estimated work: a fill costs about its rows, each with its edges and its run of
// pixels (blending costs more per pixel than filling).
void SdlDraw::Impl::SplitBands() {
    // A few bands per thread, taken by whichever thread is free, even out what the estimate misses.
    const int n = pool->threads() == 1 ? 1 : pool->threads() * BandsPerThread, h = surface->h;
    bands.resize(static_cast<size_t>(n));
    rowWork.assign(static_cast<size_t>(h) + 1, 0.0);
    double total = 0;
    for (const Job& j : jobs) {
        if (j.text || !(std::isfinite(j.top) && std::isfinite(j.bottom))) continue;
        const int r0 = static_cast<int>(std::clamp(std::floor(j.top), 0.0f, static_cast<float>(h)));
        const int r1 = static_cast<int>(std::clamp(std::ceil(j.bottom) + 1, 0.0f, static_cast<float>(h)));
        const float width = std::clamp(j.right - j.left, 0.0f, static_cast<float>(surface->w));
        const double perRow = 1 + width * (j.colour.a == 255 ? 1.0f / 256 : 1.0f / 96);
        rowWork[static_cast<size_t>(r0)] += perRow;
        rowWork[static_cast<size_t>(r1)] -= perRow;
        total += perRow * (r1 - r0);
    }
    double run = 0, done = 0;
    int row = 0;
    for (int i = 0; i < n; ++i) {
        Band& b = bands[static_cast<size_t>(i)];
        b.top = row;
        const double goal = total * (i + 1) / n;
        while (row < h && (i == n - 1 || done < goal)) {
            run += rowWork[static_cast<size_t>(row)];
            done += run;
            ++row;
        }
        b.bottom = i == n - 1 ? h : row;
        b.rowsHidden = 0;
    }
}

void SdlDraw::Impl::CullBand(Band& b) {
    SDL_Rect clip = surface->clip_rect;
    const int top = std::max(clip.y, b.top), bottom = std::min(clip.y + clip.h, b.bottom);
    clip.y = top;
    clip.h = std::max(0, bottom - top);
    b.cover.Reset(clip);
    b.hidden.clear();
    // The fills the band has, found once: the band's turns between texts only walk these.
    b.rows.clear();
    b.next = 0;
    for (size_t k = 0; k < jobs.size(); ++k)
        if (!jobs[k].text && !OutOf(jobs[k], b)) b.rows.push_back({k, 0, 0, 0, false});
    for (size_t e = b.rows.size(); e-- > 0;) {
        Band::Rows& r = b.rows[e];
        const Job& j = jobs[r.job];
        r.at = b.hidden.size();
        b.cover.Add(jobPoints.data() + j.first, j.count, j.colour.a == 255, b.hidden, r.top, r.count);
        int n = 0;
        for (int y = 0; y < r.count; ++y) n += b.hidden[r.at + static_cast<size_t>(y)];
        b.rowsHidden += n;
        r.all = n > 0 && n == r.count;
    }
}

void SdlDraw::Impl::DrawBand(Band& b, SoftRaster& filler, size_t from, size_t to) {
    while (b.next < b.rows.size() && b.rows[b.next].job < from) ++b.next;
    for (; b.next < b.rows.size() && b.rows[b.next].job < to; ++b.next) {
        const Band::Rows& r = b.rows[b.next];
        const Job& j = jobs[r.job];
        if (r.all) continue;
        filler.Fill(jobPoints.data() + j.first, j.count, j.colour, HiddenRows{b.hidden.data() + r.at, r.top, r.count},
                    b.top, b.bottom);
    }
}

void SdlDraw::Impl::CopyRows(Uint32* packed, bool toSurface, int top, int bottom) {
    const size_t row = static_cast<size_t>(surface->w) * sizeof(Uint32);
    auto* px = static_cast<Uint8*>(surface->pixels);
    if (bottom < 0) bottom = surface->h;
    for (int y = top; y < bottom; ++y) {
        Uint8* line = px + static_cast<size_t>(y) * static_cast<size_t>(surface->pitch);
        Uint8* keep = reinterpret_cast<Uint8*>(packed) + static_cast<size_t>(y) * row;
        if (toSurface)
            std::memcpy(line, keep, row);
        else
            std::memcpy(keep, line, row);
    }
}

// A frame into a memory surface. The commands a frame starts with are mostly the street behind
// everything, the same from frame to frame: once two frames in a row begin with the same commands
// seen the same way, the output after them is kept and later frames start from a copy of it.
void SdlDraw::Impl::DrawSurfaceFrame(const Camera* camera, SDL_Color bg) {
    ++frame;
    current ^= 1;
    DrawList& list = lists[current];
    Renderer::CollectFrame(list);
    Begin(camera);
    const std::vector<DrawCommand>& commands = list.commands();
    const View view{world, canvas, bg, surface->w, surface->h};
    // Only frames drawn one after another keep a backdrop: one drawn now and then (headless runs
    // that draw for a screenshot) would pay its memory for nothing.
    const long now = Time::frameCount();
    const bool steady = now == lastDrawn + 1;
    lastDrawn = now;
    if (!steady && !backdrop.commands.empty()) {
        backdrop.commands.clear();
        std::vector<Uint32>().swap(backdrop.pixels);
    }
    auto clear = [&] { SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, bg.r, bg.g, bg.b)); };
    size_t start = 0;
    if (reference) {
        clear();
    } else {
        const size_t kept = backdrop.commands.size();
        bool reuse = kept > 0 && kept <= commands.size() && backdrop.view == view;
        for (size_t i = 0; reuse && i < kept; ++i) reuse = Same(commands[i], backdrop.commands[i]);
        if (reuse) {
            // The bands copy their own rows of it, side by side, before drawing on them.
            startFrom = backdrop.pixels.data();
            stats.commands += static_cast<int>(kept);
            start = kept;
        } else {
            clear();
            backdrop.commands.clear();
            const std::vector<DrawCommand>& last = lists[current ^ 1].commands();
            size_t same = 0;
            if (steady && previous == view)
                while (same < commands.size() && same < last.size() && Same(commands[same], last[same])) ++same;
            if (same > 0) {
                DrawRange(commands, 0, same);
                backdrop.view = view;
                backdrop.commands.assign(commands.begin(), commands.begin() + static_cast<long>(same));
                backdrop.pixels.resize(static_cast<size_t>(surface->w) * static_cast<size_t>(surface->h));
                CopyRows(backdrop.pixels.data(), false);
                start = same;
            }
        }
    }
    previous = view;
    DrawRange(commands, start, commands.size());
    TrimTextCache();
    stats.textCached = static_cast<int>(texts.size());
}
