#pragma once
#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/math.h"

// A 2D affine transform (rotation, scale, translation) for placing drawings.
struct Affine2 {
    float a = 1, b = 0, c = 0, d = 1;  // linear part: x' = a*x + c*y + tx, y' = b*x + d*y + ty
    float tx = 0, ty = 0;

    static Affine2 TRS(Vector2 t, float degrees, Vector2 s) {
        float r = degrees * Mathf::Deg2Rad, cs = std::cos(r), sn = std::sin(r);
        return {cs * s.x, sn * s.x, -sn * s.y, cs * s.y, t.x, t.y};
    }
    Vector2 Apply(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Affine2 operator*(const Affine2& o) const {  // this after o
        return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
};

// Where a draw command's coordinates live: world units seen through the main camera, or canvas
// pixels of the 1920x1080 reference canvas (origin bottom left) scaled to the screen.
enum class DrawSpace : std::uint8_t { World, Canvas };

// A command's points as its draw list stores them: a view that stays valid until the list is
// cleared (copy a command into another list with DrawList::Append to keep it longer).
class DrawPoints {
public:
    using value_type = Vector2;
    using iterator = const Vector2*;
    using const_iterator = const Vector2*;
    DrawPoints() = default;
    DrawPoints(const Vector2* data, std::uint32_t count) : data_(data), count_(count) {}
    const Vector2* data() const { return data_; }
    size_t size() const { return count_; }
    bool empty() const { return count_ == 0; }
    const Vector2* begin() const { return data_; }
    const Vector2* end() const { return data_ + count_; }
    const Vector2& operator[](size_t i) const { return data_[i]; }
    bool operator==(const DrawPoints& o) const { return std::equal(begin(), end(), o.begin(), o.end()); }
    bool operator!=(const DrawPoints& o) const { return !(*this == o); }

private:
    const Vector2* data_ = nullptr;
    std::uint32_t count_ = 0;
};

// Where a sprite command's drawing is placed, and how much of it is filled.
struct SpritePlace {
    Affine2 xf;          // the drawing's unit box is [-0.5, 0.5]^2
    Vector2 fill{1, 1};  // x: horizontal, y: vertical, 1 = whole
};

// One primitive. Shapes are filled; `Line` uses `width`; `Text` uses `text`, `size` and `align`;
// `Sprite` names a drawing of the art library, placed by `xf()`. Its points, text and sprite place
// live in the list that made it, so a command is plain data, copied and sorted as bytes (and small:
// a frame writes thousands, nearly all of them shapes).
struct DrawCommand {
    enum class Kind : std::uint8_t { Polygon, Circle, Line, Text, Sprite };
    Kind kind = Kind::Polygon;
    DrawSpace space = DrawSpace::World;
    std::int8_t align = 0;  // text: -1 left, 0 centre, 1 right of points[0]
    int layer = 0;          // sorting layer, drawn in ascending order
    int order = 0;          // order within the layer
    Color color;            // tint; multiplies the drawing's own colours for sprites
    float radius = 0;       // circle (here, in the room the points' alignment leaves: a frame writes thousands)
    DrawPoints points;      // polygon vertices, or line end points, or circle centre
    float width = 1;        // line width (same units as the space)
    float size = 32;        // text height
    std::string_view text;  // text string, or sprite drawing name
    const SpritePlace* sprite = nullptr;  // sprites: where the drawing goes

    Affine2 xf() const { return sprite ? sprite->xf : Affine2{}; }
    Vector2 fill() const { return sprite ? sprite->fill : Vector2{1, 1}; }
};

// A draw list's commands in drawing order. A sorted list is read through the order its sort found
// (its runs of one key in turn), so sorting moves no command.
class CommandsInOrder {
public:
    class Iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = DrawCommand;
        using difference_type = std::ptrdiff_t;
        using pointer = const DrawCommand*;
        using reference = const DrawCommand&;
        Iterator(const CommandsInOrder* of, size_t i) : of_(of), i_(i) {}
        const DrawCommand& operator*() const { return (*of_)[i_]; }
        const DrawCommand* operator->() const { return &(*of_)[i_]; }
        Iterator& operator++() {
            ++i_;
            return *this;
        }
        bool operator==(const Iterator& o) const { return i_ == o.i_; }
        bool operator!=(const Iterator& o) const { return i_ != o.i_; }

    private:
        const CommandsInOrder* of_;
        size_t i_;
    };
    CommandsInOrder(const DrawCommand* data, size_t size, const std::uint32_t* order, size_t ordered)
        : data_(data), size_(size), order_(order), ordered_(ordered) {}
    size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    // Commands pushed after a sort come after the sorted ones, as they were pushed.
    const DrawCommand& operator[](size_t i) const { return data_[i < ordered_ ? order_[i] : i]; }
    Iterator begin() const { return {this, 0}; }
    Iterator end() const { return {this, size_}; }

private:
    const DrawCommand* data_;
    size_t size_;
    const std::uint32_t* order_;  // the command at each place, for the first `ordered_` places
    size_t ordered_;
};

// Storage handed out in pieces that never move until it is reset, in blocks kept from one use to
// the next, so a list refilled every frame stops allocating once its blocks suffice.
template <class T>
class DrawStore {
public:
    [[gnu::always_inline]] T* Take(size_t n) {
        if (n > room_ - used_) return TakeNewBlock(n);
        T* at = data_ + used_;
        used_ += n;
        return at;
    }
    void Reset() {
        block_ = used_ = 0;
        data_ = blocks_.empty() ? nullptr : blocks_[0].data.get();
        room_ = blocks_.empty() ? 0 : blocks_[0].room;
    }

private:
    // The next block (made, or made larger, when it has not the room), taken from its start.
    T* TakeNewBlock(size_t n) {
        if (used_ > 0) ++block_;
        if (block_ == blocks_.size()) blocks_.emplace_back();
        Block& b = blocks_[block_];
        if (b.room < n) {
            b.room = std::max(n, BlockRoom);
            b.data.reset(new T[b.room]);
        }
        data_ = b.data.get();
        room_ = b.room;
        used_ = n;
        return data_;
    }

    static constexpr size_t BlockRoom = 16384 * sizeof(Vector2) / sizeof(T);
    struct Block {
        std::unique_ptr<T[]> data;
        size_t room = 0;
    };
    std::vector<Block> blocks_;
    size_t block_ = 0;   // the block being filled
    T* data_ = nullptr;  // its start
    size_t room_ = 0;    // its size
    size_t used_ = 0;    // how much of it is taken
};

// Collected once per frame by the renderer from every visible Renderer component, then sorted and
// rasterised by the back end. Game code never draws directly. Points and texts go into stores the
// list keeps from frame to frame, so a steady frame allocates nothing.
class DrawList {
public:
    DrawList() = default;
    DrawList(const DrawList&) = delete;  // its commands point into its own stores
    DrawList& operator=(const DrawList&) = delete;
    DrawList(DrawList&&) = default;  // the stores' blocks move with it, so the commands stay valid
    DrawList& operator=(DrawList&&) = default;

    void Begin(DrawSpace space, int layer, int order, float alpha = 1) {
        fresh_.space = space;
        fresh_.layer = layer;
        fresh_.order = order;
        alpha_ = alpha;
    }
    void Polygon(const std::vector<Vector2>& points, Color color) {
        std::copy(points.begin(), points.end(), PolygonPoints(color, points.size()));
    }
    void Polygon(std::initializer_list<Vector2> points, Color color) {
        std::copy(points.begin(), points.end(), PolygonPoints(color, points.size()));
    }
    // A polygon of `count` vertices, which the caller writes into the returned room. Always
    // inlined, as Push is: a figure makes dozens a frame, and a call passes the colour through
    // memory.
    [[gnu::always_inline]] Vector2* PolygonPoints(Color color, size_t count) {
        Vector2* room = points_.Take(count);
        Push(DrawCommand::Kind::Polygon, color).points = {room, static_cast<std::uint32_t>(count)};
        return room;
    }
    void Circle(Vector2 centre, float radius, Color color) {
        Vector2* room = points_.Take(1);
        room[0] = centre;
        auto& c = Push(DrawCommand::Kind::Circle, color);
        c.points = {room, 1};
        c.radius = radius;
    }
    void Line(Vector2 a, Vector2 b, float width, Color color) {
        Vector2* room = points_.Take(2);
        room[0] = a;
        room[1] = b;
        auto& c = Push(DrawCommand::Kind::Line, color);
        c.points = {room, 2};
        c.width = width;
    }
    void Text(std::string_view text, Vector2 at, float size, Color color, int align = 0) {
        Vector2* room = points_.Take(1);
        room[0] = at;
        const std::string_view kept = Keep(text);
        auto& c = Push(DrawCommand::Kind::Text, color);
        c.points = {room, 1};
        c.text = kept;
        c.size = size;
        c.align = static_cast<std::int8_t>(align);
    }
    void Sprite(std::string_view drawing, const Affine2& xf, Color color, Vector2 fill = {1, 1}) {
        const std::string_view kept = Keep(drawing);
        SpritePlace* place = sprites_.Take(1);
        *place = {xf, fill};
        auto& c = Push(DrawCommand::Kind::Sprite, color);
        c.points = {};
        c.text = kept;
        c.sprite = place;
    }
    // A copy of a command drawn before, as it was (its space, layer and colour included), with
    // its points and text copied into this list.
    void Append(const DrawCommand& command);
    CommandsInOrder commands() const { return {commands_.data(), commands_.size(), order_.data(), ordered_}; }
    void Clear();

    // The part of the world the frame will show (world units, with a margin), when it is known:
    // world-space drawings wholly outside it may be left out. Empty = unknown: draw everything.
    struct Bounds {
        float left = 0, bottom = 0, right = -1, top = -1;
        bool empty() const { return right < left; }
        bool Overlaps(float l, float b, float r, float t) const {
            return empty() || (r >= left && l <= right && t >= bottom && b <= top);
        }
    };
    void SetWorldView(Bounds view) { worldView_ = view; }
    const Bounds& worldView() const { return worldView_; }

    // Sorts the commands by (space, layer, order) and keeps the drawing order among equals.
    void Sort();

private:
    // A command with the current key and every other field at its default, copied whole from
    // `fresh_`: a few wide stores rather than one per field.
    [[gnu::always_inline]] DrawCommand& Push(DrawCommand::Kind kind, Color color) {
        Count(fresh_.space, fresh_.layer, fresh_.order);
        DrawCommand& c = commands_.emplace_back(fresh_);
        c.kind = kind;
        color.a *= alpha_;
        c.color = color;
        return c;
    }
    // One more command with this key at the end: the run it belongs to grows, or a new one starts.
    [[gnu::always_inline]] void Count(DrawSpace space, int layer, int order) {
        if (!runs_.empty()) {
            Run& last = runs_.back();
            if (last.space == space && last.layer == layer && last.order == order) {
                ++last.count;
                return;
            }
        }
        runs_.push_back({space, layer, order, static_cast<std::uint32_t>(commands_.size()), 1});
    }
    std::string_view Keep(std::string_view text) {
        if (text.empty()) return {};
        char* room = chars_.Take(text.size());
        std::copy(text.begin(), text.end(), room);
        return {room, text.size()};
    }

    std::vector<DrawCommand> commands_;
    DrawStore<Vector2> points_;       // every command's points
    DrawStore<char> chars_;           // every command's text
    DrawStore<SpritePlace> sprites_;  // every sprite command's place
    // Runs of commands with one (space, layer, order), in the order they were drawn: the keys the
    // sort orders, kept apart from the commands.
    struct Run {
        DrawSpace space;
        int layer, order;
        std::uint32_t first, count;  // index of the run's first command, and how many
    };
    std::vector<Run> runs_;
    // The sorted order of the first `ordered_` commands (0: as pushed). Its room is kept from frame
    // to frame, not cleared: refilling it is all a sort costs.
    std::vector<std::uint32_t> order_;
    size_t ordered_ = 0;
    Bounds worldView_;
    DrawCommand fresh_;  // what Begin set (space, layer, order), the rest at the defaults
    float alpha_ = 1;
};
