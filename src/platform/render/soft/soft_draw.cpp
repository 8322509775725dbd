#include "platform/render/soft/soft_draw.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <set>
#include <unordered_map>
#include <vector>

#include "platform/base/log.h"
#include "platform/camera/camera.h"
#include "platform/render/art/art_library.h"
#include "platform/render/renderer.h"
#include "platform/render/soft/band_pool.h"
#include "platform/render/soft/command_shapes.h"
#include "platform/render/soft/command_walk.h"
#include "platform/render/soft/soft_raster.h"
#include "platform/render/soft/text_cache.h"
#include "platform/time/time.h"

using CommandShapes::Bytes;

namespace {
constexpr int TextCacheLimit = 256;  // texts kept; beyond it, those unused this frame go
// Nor more pixels than this: texts that grow or shrink from frame to frame make a new, often
// large, image each frame, and hundreds of those would hold more than the whole picture.
constexpr size_t TextCachePixels = size_t{1} << 20;
constexpr int MaxThreads = 4;  // bands drawn side by side, at most (the machine may be shared)

bool Same(const Affine2& a, const Affine2& b) {
    return a.a == b.a && a.b == b.b && a.c == b.c && a.d == b.d && a.tx == b.tx && a.ty == b.ty;
}
bool Same(Color a, Color b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

// Whether two commands draw the same pixels (layer and order only sort, so they do not count).
bool Same(const DrawCommand& a, const DrawCommand& b) {
    if (a.kind != b.kind || a.space != b.space || !Same(a.color, b.color) || a.radius != b.radius ||
        a.width != b.width || a.size != b.size || a.align != b.align || !Same(a.xf(), b.xf()) ||
        a.fill().x != b.fill().x || a.fill().y != b.fill().y || a.points.size() != b.points.size() || a.text != b.text)
        return false;
    for (size_t i = 0; i < a.points.size(); ++i)
        if (a.points[i].x != b.points[i].x || a.points[i].y != b.points[i].y) return false;
    return true;
}

// How the commands are seen: the same commands give the same pixels only through the same view.
struct View {
    Affine2 world, canvas;
    SoftColour background{0, 0, 0, 0};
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
    DrawList commands;                  // empty: nothing kept
    std::vector<std::uint32_t> pixels;  // rows packed, without the picture's row padding
};

// One fill or text of the range being drawn, held back until every later shape is known, so the
// rows a later opaque shape paints over can be left out.
struct Job {
    size_t first = 0, count = 0;  // outline points in the frame's point store
    SoftColour colour{0, 0, 0, 0};
    const DrawCommand* text = nullptr;  // a text instead of a fill
    float top = 0, bottom = 0;          // rows it reaches (a fill with finite points)
    float left = 0, right = 0;          // and columns
    // An outline still to be placed into its points, with its reach: a drawing's or a polygon's
    // (by `xf`), or a circle command's.
    const Vector2* source = nullptr;
    Affine2 xf;
    const DrawCommand* circle = nullptr;
};

// The rows a job reaches (a text none): all every band reads of every job to find its own, kept
// apart from the jobs so that it stays small.
struct Reach {
    float top = 0, bottom = 0;
};

// Places a held-back outline and works out its reach.
void Place(Job& j, SoftPoint* out, const OutputSpaces& spaces) {
    if (j.circle)
        CommandShapes::CirclePoints(*j.circle, spaces, static_cast<int>(j.count), out);
    else
        CommandShapes::MapPoints(j.xf, j.source, j.count, out);
    j.top = j.bottom = out[0].y;
    j.left = j.right = out[0].x;
    for (size_t i = 1; i < j.count; ++i) {
        j.top = std::min(j.top, out[i].y);
        j.bottom = std::max(j.bottom, out[i].y);
        j.left = std::min(j.left, out[i].x);
        j.right = std::max(j.right, out[i].x);
    }
}

// One horizontal band of the picture and what drawing it needs of its own, so bands can be drawn
// side by side on different threads: the rows of each shape that later shapes paint over are found
// per row, so a band decides for its rows exactly what the whole picture would.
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
bool OutOf(const Reach& j, const Band& b) {
    return j.bottom + 2 < static_cast<float>(b.top) || j.top > static_cast<float>(b.bottom) + 1;
}

struct CachedText {
    TextImage image;
    long lastUsed = 0;
};
}  // namespace

struct SoftDraw::Impl {
    PixelImage image;
    std::unique_ptr<TextInk> ink;
    SoftRaster raster{&image};  // the reference path's filler
    OutputSpaces spaces;
    std::vector<SoftPoint> pts;  // scratch: one outline in output pixels
    std::unordered_map<std::string, CachedText> texts;
    size_t textPixels = 0;  // of every cached text
    std::set<std::string> unknownSprites;
    long frame = 0;
    Stats stats;
    bool reference = false;  // every command drawn every frame, pixel by pixel
    Backdrop backdrop;       // valid when it holds commands
    View previous;           // the last frame's view; its commands are the other list
    DrawList lists[2];       // this frame's and the last one's, alternating
    int current = 0;
    long lastDrawn = -2;  // game frame of the last frame drawn
    // Fills and texts held back while a range is gathered (the fast path).
    bool gathering = false;
    bool placeLater = false;  // some gathered jobs still have outlines to place
    std::vector<Job> jobs;
    std::vector<SoftPoint> jobPoints;
    std::vector<Reach> reaches;      // per job
    std::unique_ptr<BandPool> pool;  // made on first use
    int threads = 0;                 // 0: as many as BandPool::Usable allows
    std::vector<Band> bands;
    std::vector<std::unique_ptr<SoftRaster>> rasters;  // per thread: scratch of whatever band it draws
    std::vector<double> rowWork;                       // scratch: estimated cost per row, to split the bands evenly
    const std::uint32_t* startFrom = nullptr;          // packed rows the next gathered range starts from

    void DrawJobs();
    void SplitBands();
    void CullBand(Band& b);
    void DrawBand(Band& b, SoftRaster& filler, size_t from, size_t to);
    void DrawRange(const CommandsInOrder& commands, size_t from, size_t to);
    void DrawFrame(const Camera* camera, SoftColour bg);
    void KeepRows(std::uint32_t* packed);
    void CopyRows(const std::uint32_t* packed, int top, int bottom);

    void Clear(SoftColour bg) {
        const SoftRect clip = image.Clip();
        const std::uint32_t v = image.Map(bg);
        for (int y = clip.y; y < clip.y + clip.h; ++y) std::fill_n(image.Row(y) + clip.x, clip.w, v);
    }

    void DropBackdrop() {
        backdrop.commands.Clear();
        std::vector<std::uint32_t>().swap(backdrop.pixels);
    }

    // Fills `pts` (output pixels): held back while a range is gathered, else filled now.
    void Fill(SoftColour col) {
        const size_t n = pts.size();
        if (n < 3 || col.a == 0) return;
        ++stats.shapes;
        if (!gathering) return raster.Fill(pts, col);
        Job j;
        j.first = jobPoints.size();
        j.count = n;
        j.colour = col;
        j.top = j.bottom = pts[0].y;
        j.left = j.right = pts[0].x;
        for (const SoftPoint& p : pts) {
            j.top = std::min(j.top, p.y);
            j.bottom = std::max(j.bottom, p.y);
            j.left = std::min(j.left, p.x);
            j.right = std::max(j.right, p.x);
        }
        jobPoints.insert(jobPoints.end(), pts.begin(), pts.end());
        jobs.push_back(j);
    }

    // Holds back a fill whose outline is placed later, side by side with the other shapes of the
    // range: `n` points of `source` by `xf`, or of the circle command `circle`.
    void PlaceLater(size_t n, SoftColour col, const Vector2* source, const Affine2& xf, const DrawCommand* circle) {
        if (n < 3 || col.a == 0) return;
        ++stats.shapes;
        Job j;
        j.first = jobPoints.size();
        j.count = n;
        j.colour = col;
        j.source = source;
        j.xf = xf;
        j.circle = circle;
        jobPoints.resize(jobPoints.size() + n);
        jobs.push_back(j);
        placeLater = true;
    }

    void Sprite(const DrawCommand& c) {
        CommandWalk::Sprite(
            c, spaces, unknownSprites,
            [&](const Affine2& m, const std::vector<Vector2>& points, SoftColour col, const ArtShape* whole) {
                if (whole && gathering) return PlaceLater(points.size(), col, whole->points.data(), m, nullptr);
                CommandShapes::MapInto(m, points, pts);
                Fill(col);
            });
    }

    const CachedText* TextFor(const std::string& text, int px) {
        const std::string key = TextCache::Key(text, px);
        if (const CachedText* kept = TextCache::Find(texts, key, frame)) return kept;
        // White glyphs: colour and alpha are applied as the text is blitted, so one image serves
        // every tint and a fading label does not fill the cache with copies.
        CachedText entry;
        if (!ink || !ink->Render(text, px, entry.image)) return nullptr;
        entry.lastUsed = frame;
        ++stats.textRendered;
        textPixels += Pixels(entry);
        return &(texts[key] = std::move(entry));
    }
    static size_t Pixels(const CachedText& t) {
        return static_cast<size_t>(std::max(t.image.width, 0)) * static_cast<size_t>(std::max(t.image.height, 0));
    }

    void Text(const DrawCommand& c) {
        if (!ink) return;
        const CommandWalk::TextAnchor a = CommandWalk::Anchor(c, spaces);
        if (a.px == 0) return;
        const SoftColour col = Bytes(c.color);
        CommandWalk::Text(
            c, a, ink->LineSkip(a.px), ink->MaxPixels(),
            [&](const std::string& line, int px, int& w, int& h) {
                const CachedText* t = TextFor(line, px);
                if (t) w = t->image.width, h = t->image.height;
                return t;
            },
            [&](const CachedText& t, float x, float y, float w, float h) {
                const SoftRect r{static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y)),
                                 static_cast<int>(std::lround(w)), static_cast<int>(std::lround(h))};
                ink->Blit(t.image, col, r, image);
            });
    }

    void TrimTextCache() {
        if (static_cast<int>(texts.size()) <= TextCacheLimit && textPixels <= TextCachePixels) return;
        TextCache::DropUnused(texts, frame, [&](const CachedText& t) { textPixels -= Pixels(t); });
    }

    void Begin(const Camera* camera) {
        spaces = OutputSpaces::For(camera, image.width, image.height);
        stats.commands = stats.shapes = stats.rowsHidden = stats.triangles = stats.textRendered = 0;
    }
};

SoftDraw::SoftDraw(PixelImage target, std::unique_ptr<TextInk> ink) : impl_(std::make_unique<Impl>()) {
    impl_->image = target;
    impl_->ink = std::move(ink);
}

SoftDraw::~SoftDraw() = default;

const SoftDraw::Stats& SoftDraw::stats() const { return impl_->stats; }

const PixelImage& SoftDraw::target() const { return impl_->image; }

void SoftDraw::Retarget(PixelImage target) {
    impl_->image = target;
    impl_->DropBackdrop();
    impl_->previous = View{};
    impl_->startFrom = nullptr;
}

void SoftDraw::DrawFrame() {
    const Camera* camera = Camera::main();
    impl_->DrawFrame(camera, Bytes(camera ? camera->backgroundColor : Color::black()));
}

void SoftDraw::SetReferencePath(bool reference) {
    impl_->reference = reference;
    impl_->backdrop.commands.Clear();
    impl_->raster.SetPlain(reference);
}

void SoftDraw::SetThreads(int threads) {
    impl_->threads = std::max(0, threads);
    impl_->pool.reset();
}

void SoftDraw::DrawCommands(const DrawList& list, const Camera* camera) {
    Impl& m = *impl_;
    ++m.frame;
    m.Begin(camera);
    if (m.image.pixels) m.DrawRange(list.commands(), 0, list.commands().size());
    m.TrimTextCache();
    m.stats.textCached = static_cast<int>(m.texts.size());
}

void SoftDraw::Impl::DrawRange(const CommandsInOrder& commands, size_t from, size_t to) {
    gathering = !reference;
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
                if (gathering) {
                    PlaceLater(c.points.size(), Bytes(c.color), c.points.data(), spaces.Of(c.space), nullptr);
                } else {
                    CommandShapes::MapInto(spaces.Of(c.space), c.points, pts);
                    Fill(Bytes(c.color));
                }
                break;
            case DrawCommand::Kind::Circle:
                if (c.points.empty()) break;
                if (gathering) {
                    PlaceLater(static_cast<size_t>(CommandShapes::CircleSegments(c, spaces)), Bytes(c.color), nullptr,
                               {}, &c);
                } else {
                    CommandShapes::Circle(c, spaces, pts);
                    Fill(Bytes(c.color));
                }
                break;
            case DrawCommand::Kind::Line:
                if (Color col; CommandShapes::Line(c, spaces, pts, col)) Fill(Bytes(col));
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
void SoftDraw::Impl::DrawJobs() {
    if (!pool) {
        pool = std::make_unique<BandPool>(threads > 0 ? threads : BandPool::Usable(MaxThreads));
        rasters.clear();
        for (int i = 0; i < pool->threads(); ++i) rasters.push_back(std::make_unique<SoftRaster>(&image));
    }
    if (placeLater) {
        const int parts = pool->threads();
        pool->Run(parts, [&](int part, int) {
            const size_t lo = jobs.size() * static_cast<size_t>(part) / static_cast<size_t>(parts);
            const size_t hi = jobs.size() * static_cast<size_t>(part + 1) / static_cast<size_t>(parts);
            for (size_t k = lo; k < hi; ++k)
                if (jobs[k].source || jobs[k].circle) Place(jobs[k], jobPoints.data() + jobs[k].first, spaces);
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
            if (first && startFrom) CopyRows(startFrom, b.top, b.bottom);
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
void SoftDraw::Impl::SplitBands() {
    // One band per thread: every band pays again for each shape it shares with another (its box
    // and outline gone over, its edges walked from their top), which costs more than a few bands
    // per thread win back by evening out what the estimate misses.
    const int n = pool->threads(), h = image.height;
    bands.resize(static_cast<size_t>(n));
    rowWork.assign(static_cast<size_t>(h) + 1, 0.0);
    double total = 0;
    reaches.resize(jobs.size());
    for (size_t k = 0; k < jobs.size(); ++k) {
        const Job& j = jobs[k];
        constexpr float none = std::numeric_limits<float>::infinity();
        reaches[k] = j.text ? Reach{none, none} : Reach{j.top, j.bottom};
        if (j.text || !(std::isfinite(j.top) && std::isfinite(j.bottom))) continue;
        const int r0 = static_cast<int>(std::clamp(std::floor(j.top), 0.0f, static_cast<float>(h)));
        const int r1 = static_cast<int>(std::clamp(std::ceil(j.bottom) + 1, 0.0f, static_cast<float>(h)));
        const float width = std::clamp(j.right - j.left, 0.0f, static_cast<float>(image.width));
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

void SoftDraw::Impl::CullBand(Band& b) {
    SoftRect clip = image.Clip();
    const int top = std::max(clip.y, b.top), bottom = std::min(clip.y + clip.h, b.bottom);
    clip.y = top;
    clip.h = std::max(0, bottom - top);
    b.cover.Reset(clip);
    b.hidden.clear();
    // The fills the band has, found once: the band's turns between texts only walk these.
    b.rows.clear();
    b.next = 0;
    for (size_t k = 0; k < jobs.size(); ++k)
        if (!OutOf(reaches[k], b)) b.rows.push_back({k, 0, 0, 0, false});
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

void SoftDraw::Impl::DrawBand(Band& b, SoftRaster& filler, size_t from, size_t to) {
    while (b.next < b.rows.size() && b.rows[b.next].job < from) ++b.next;
    for (; b.next < b.rows.size() && b.rows[b.next].job < to; ++b.next) {
        const Band::Rows& r = b.rows[b.next];
        const Job& j = jobs[r.job];
        if (r.all) continue;
        filler.Fill(jobPoints.data() + j.first, j.count, j.colour, HiddenRows{b.hidden.data() + r.at, r.top, r.count},
                    b.top, b.bottom);
    }
}

// The whole picture into packed rows.
void SoftDraw::Impl::KeepRows(std::uint32_t* packed) {
    const size_t row = static_cast<size_t>(image.width);
    for (int y = 0; y < image.height; ++y)
        std::memcpy(packed + static_cast<size_t>(y) * row, image.Row(y), row * sizeof(std::uint32_t));
}

// Packed rows back into the picture.
void SoftDraw::Impl::CopyRows(const std::uint32_t* packed, int top, int bottom) {
    const size_t row = static_cast<size_t>(image.width);
    for (int y = top; y < bottom; ++y)
        std::memcpy(image.Row(y), packed + static_cast<size_t>(y) * row, row * sizeof(std::uint32_t));
}

// A frame into the picture. The commands a frame starts with are mostly the street behind
// everything, the same from frame to frame: once two frames in a row begin with the same commands
// seen the same way, the output after them is kept and later frames start from a copy of it.
void SoftDraw::Impl::DrawFrame(const Camera* camera, SoftColour bg) {
    if (!image.pixels || image.width <= 0 || image.height <= 0) return;
    ++frame;
    current ^= 1;
    DrawList& list = lists[current];
    Renderer::CollectFrame(list);
    Begin(camera);
    const CommandsInOrder& commands = list.commands();
    const View view{spaces.world, spaces.canvas, bg, image.width, image.height};
    // Only frames drawn one after another keep a backdrop: one drawn now and then (headless runs
    // that draw for a screenshot) would pay its memory for nothing.
    const long now = Time::frameCount();
    const bool steady = now == lastDrawn + 1;
    lastDrawn = now;
    if (!steady && !backdrop.commands.commands().empty()) DropBackdrop();
    size_t start = 0;
    if (reference) {
        Clear(bg);
    } else {
        const CommandsInOrder& keptCommands = backdrop.commands.commands();
        const size_t kept = keptCommands.size();
        bool reuse = kept > 0 && kept <= commands.size() && backdrop.view == view;
        for (size_t i = 0; reuse && i < kept; ++i) reuse = Same(commands[i], keptCommands[i]);
        if (reuse) {
            // The bands copy their own rows of it, side by side, before drawing on them.
            startFrom = backdrop.pixels.data();
            stats.commands += static_cast<int>(kept);
            start = kept;
        } else {
            Clear(bg);
            backdrop.commands.Clear();
            const CommandsInOrder& last = lists[current ^ 1].commands();
            size_t same = 0;
            if (steady && previous == view)
                while (same < commands.size() && same < last.size() && Same(commands[same], last[same])) ++same;
            if (same > 0) {
                DrawRange(commands, 0, same);
                backdrop.view = view;
                for (size_t i = 0; i < same; ++i) backdrop.commands.Append(commands[i]);
                backdrop.pixels.resize(static_cast<size_t>(image.width) * static_cast<size_t>(image.height));
                KeepRows(backdrop.pixels.data());
                start = same;
            }
        }
    }
    previous = view;
    DrawRange(commands, start, commands.size());
    TrimTextCache();
    stats.textCached = static_cast<int>(texts.size());
}
